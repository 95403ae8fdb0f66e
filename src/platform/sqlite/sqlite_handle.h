#pragma once
// Owning handles for a SQLite connection and its prepared statements, with SQLite's errors
// returned as values. SQLite's own header stays out of this one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

struct Status {
    int code = 0;  // SQLite's result code; 0 is SQLITE_OK
    std::string message;

    bool ok() const { return code == 0; }
    int primary() const { return code & 0xff; }
};

template <class T>
struct Result {
    T value{};
    Status status;

    bool ok() const { return status.ok(); }
};

class Statement {
public:
    Statement() = default;

    // Binding a text keeps no copy: the text must outlive the step.
    void bindText(int index, std::string_view text);
    void bindInt(int index, int64_t value);
    int step();  // SQLITE_ROW, SQLITE_DONE or an error code
    // Ends the current run so the next one starts clean; call before binding again.
    void reset();

    bool isNull(int column) const;
    bool isInteger(int column) const;
    bool isText(int column) const;
    int64_t integer(int column) const;
    std::string_view text(int column) const;  // valid until the next step or reset

private:
    friend class Database;
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}
    std::unique_ptr<sqlite3_stmt, Finalize> statement_;
};

// Resets a statement when the scope that ran it ends, however it ends.
class ResetOnExit {
public:
    explicit ResetOnExit(Statement& statement) : statement_(statement) {}
    ~ResetOnExit() { statement_.reset(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    Statement& statement_;
};

class Database {
public:
    Database() = default;

    // flags as for sqlite3_open_v2. On failure the handle SQLite made is closed again.
    static Result<Database> open(const std::string& path, int flags);

    // Runs SQL that returns no rows the caller wants.
    Status exec(const char* sql);
    // The first column of the first row, as text (for PRAGMA answers); empty when there is none.
    Result<std::string> queryText(const char* sql);
    // A statement kept for the life of the connection.
    Result<Statement> prepare(const char* sql);

    Status lastError() const;
    bool readOnly() const;
    // Closing then leaves the WAL file as it is instead of copying it into the database.
    void keepWalOnClose();
    sqlite3* handle() const { return db_.get(); }

private:
    Result<Statement> compile(const char* sql, unsigned flags);
    struct Close {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Close> db_;
};

}  // namespace engine::sqlite
