/*
 * Wraps SQLite's C calls so that connections and statements are released by their owners and
 * errors travel as Status values. Database::open yields a connection, compile turns SQL into a
 * Statement on it, and the caller then binds, steps, reads columns and resets. A failed step
 * returns only a code, so its message has to be fetched through lastError on the connection.
 */
#include "platform/sqlite/sqlite_handle.h"

#include <sqlite3.h>

namespace engine::sqlite {

void Statement::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

void Statement::bindText(int index, std::string_view text) {
    // A null pointer would bind SQL NULL, not an empty text.
    const char* data = text.data() ? text.data() : "";
    sqlite3_bind_text(statement_.get(), index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

void Statement::bindInt(int index, int64_t value) {
    sqlite3_bind_int64(statement_.get(), index, value);
}

int Statement::step() { return sqlite3_step(statement_.get()); }

void Statement::reset() {
    sqlite3_reset(statement_.get());
    // sqlite3_reset leaves bindings in place; clearing them sets every parameter to NULL and drops
    // pointers to texts the caller may be about to free.
    sqlite3_clear_bindings(statement_.get());
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

bool Statement::isInteger(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_INTEGER;
}

bool Statement::isText(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_TEXT;
}

int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

std::string_view Statement::text(int column) const {
    // The text is fetched before its size because this call may convert the value, and the byte
    // count must describe the converted form. SQL NULL gives a null pointer and so an empty view.
    const auto* data = sqlite3_column_text(statement_.get(), column);
    const int size = sqlite3_column_bytes(statement_.get(), column);
    if (!data) return {};
    return {reinterpret_cast<const char*>(data), static_cast<size_t>(size)};
}

// With statements still unfinalized, close_v2 puts off the real close until the last one is gone,
// where sqlite3_close would refuse.
void Database::Close::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

Result<Database> Database::open(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Result<Database> result;
    // SQLite usually hands back a handle even when opening fails, so it is owned before the code
    // is looked at. It is null only when memory for it ran out.
    result.value.db_.reset(raw);
    if (raw) {
        sqlite3_extended_result_codes(raw, 1);
        // A file is data, never code: a trigger or a view someone put in it could run without
        // end or change what a write does, and the store needs neither.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    }
    if (code != SQLITE_OK) {
        // The message is copied here, before the next line closes the connection that owns it.
        result.status = {code, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code)};
        result.value = Database();
    }
    return result;
}

Status Database::exec(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) return lastError();
    return {};
}

// No row and a NULL first column both give an empty string with an OK status. The text is copied
// out because the statement is finalized on return.
Result<std::string> Database::queryText(const char* sql) {
    auto prepared = compile(sql, 0);
    if (!prepared.ok()) return {{}, prepared.status};
    Statement& statement = prepared.value;
    const int code = statement.step();
    if (code == SQLITE_ROW) return {std::string(statement.text(0)), {}};
    if (code == SQLITE_DONE) return {};
    return {{}, lastError()};
}

Result<Statement> Database::prepare(const char* sql) {
    // The flag tells SQLite the statement will be kept and reused; queryText passes 0 since its
    // statement runs once.
    return compile(sql, SQLITE_PREPARE_PERSISTENT);
}

Result<Statement> Database::compile(const char* sql, unsigned flags) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_.get(), sql, -1, flags, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return {{}, lastError()};
    }
    return {Statement(raw), {}};
}

// Describes the most recent call on this connection, so it must be read before another call
// replaces the error.
Status Database::lastError() const {
    return {sqlite3_extended_errcode(db_.get()), sqlite3_errmsg(db_.get())};
}

void Database::keepWalOnClose() {
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

// Compared with 1 because SQLite answers -1 for an unknown database name.
bool Database::readOnly() const { return sqlite3_db_readonly(db_.get(), "main") == 1; }

}  // namespace engine::sqlite
