// Opening the save: checking it, moving a damaged one aside, and the fallbacks that let the game
// start whatever state the file or its folder is in.
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/log.h"
#include "platform/regular_file.h"
#include "platform/sqlite/save_files.h"
#include "platform/sqlite/sqlite_store.h"
#include "platform/store/memory_store.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct Attempt {
    enum class Outcome { Ready, Damaged, Unavailable };
    Outcome outcome = Outcome::Unavailable;
    std::unique_ptr<SqliteStore> store;
    bool readOnly = false;
    std::string reason;  // why it is damaged or unavailable, or why it is read-only
    int code = 0;        // SQLite's result code when that said why
};

Attempt damaged(std::string reason) {
    return {Attempt::Outcome::Damaged, nullptr, false, std::move(reason)};
}

Attempt unavailable(std::string reason) {
    return {Attempt::Outcome::Unavailable, nullptr, false, std::move(reason)};
}

Attempt failed(const sqlite::Status& status) {
    const bool damage = status.primary() == SQLITE_CORRUPT || status.primary() == SQLITE_NOTADB;
    Attempt attempt = damage ? damaged(status.message) : unavailable(status.message);
    attempt.code = status.code;
    return attempt;
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)";

// The table as the store uses it. Another shape would not do what the store asks of it: without
// the key each write adds a row and reads find the oldest; with text integers every integer
// reads as missing. A save in such a table is as good as damaged.
std::optional<std::string> wrongShape(sqlite::Database& db) {
    // A view or an index under the table's name is read as no table at all, and the new table
    // cannot be made beside it.
    auto kind = db.queryText("SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE");
    if (!kind.ok()) return "cannot read what prefs is: " + kind.status.message;
    if (!kind.value.empty() && kind.value != "table")
        return "prefs is " + kind.value + ", not a table";
    auto columns = db.prepare("SELECT name, upper(type), pk FROM pragma_table_info('prefs')");
    if (!columns.ok()) return "cannot read the prefs table's columns: " + columns.status.message;
    struct Column {
        std::string_view name, type;
        int64_t key;
        bool seen = false;
    };
    Column wanted[] = {{"key", "TEXT", 1}, {"int_value", "INTEGER", 0}, {"text_value", "TEXT", 0}};
    int count = 0;
    while (columns.value.step() == SQLITE_ROW) {
        ++count;
        const std::string name(columns.value.text(0));
        const std::string type(columns.value.text(1));
        const int64_t key = columns.value.integer(2);
        Column* column = nullptr;
        for (Column& c : wanted)
            if (c.name == name) column = &c;
        if (!column) return "the prefs table has a column " + name + " it should not have";
        if (column->type != type)
            return "the prefs column " + name + " is " + (type.empty() ? "untyped" : type) +
                   ", not " + std::string(column->type);
        if ((column->key != 0) != (key != 0))
            return "the prefs column " + name + (key ? " is" : " is not") + " its primary key";
        column->seen = true;
    }
    if (count == 0) return std::nullopt;  // no table yet: adopting it says so
    for (const Column& c : wanted)
        if (!c.seen) return "the prefs table has no column " + std::string(c.name);
    return std::nullopt;
}

// Checks a connection and sets it up. readOnlyReason says why it was opened read-only, if it was;
// the OS may also allow no more than reading.
Attempt prepare(sqlite::Database db, std::string readOnlyReason) {
    // Another process holding a lock for a moment (a save viewer) is not a failure.
    if (auto status = db.exec("PRAGMA busy_timeout=2000"); !status.ok()) return failed(status);
    auto check = db.queryText("PRAGMA integrity_check");
    if (!check.ok() || check.value != "ok") {
        // Closing would fold the WAL into the damaged file: keep both as they are for a look.
        db.keepWalOnClose();
        return check.ok() ? damaged("integrity check: " + check.value) : failed(check.status);
    }
    // Before anything is changed in the file, so a save moved aside is the one found.
    if (std::optional<std::string> shape = wrongShape(db))
        return readOnlyReason.empty() ? damaged(*shape) : unavailable(*shape);

    if (readOnlyReason.empty() && db.readOnly()) readOnlyReason = "the file is write-protected";
    if (readOnlyReason.empty()) {
        // WAL keeps the last commit whole across a crash; FULL makes each commit reach the disk.
        auto mode = db.queryText("PRAGMA journal_mode=WAL");
        if (!mode.ok()) return failed(mode.status);
        if (mode.value != "wal") return unavailable("cannot use a WAL journal");
        if (auto status = db.exec("PRAGMA synchronous=FULL"); !status.ok()) return failed(status);
        if (auto status = db.exec(kSchema); !status.ok()) return failed(status);
    }

    auto adopted = SqliteStore::adopt(std::move(db));
    if (!adopted.ok()) {
        const std::string reason = "prefs table: " + adopted.status.message;
        return readOnlyReason.empty() ? damaged(reason) : unavailable(reason);
    }
    if (readOnlyReason.empty()) adopted.value->keepWalSmall();
    return {Attempt::Outcome::Ready, std::move(adopted.value), !readOnlyReason.empty(),
            readOnlyReason};
}

Attempt connect(const std::string& path, int flags, std::string readOnlyReason = {}) {
    auto opened = sqlite::Database::open(path, flags);
    if (!opened.ok()) return failed(opened.status);
    return prepare(std::move(opened.value), std::move(readOnlyReason));
}

std::string uriFor(const fs::path& file) {
    std::string uri = "file:";
    for (const char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// A file that does not start as SQLite files do is kept from SQLite, which could change the
// journal files beside it while finding out. Empty is fine: SQLite makes a new database there.
bool startsAsSqlite(const fs::path& file) {
    constexpr char kMagic[] = "SQLite format 3";  // with its NUL, the first 16 bytes
    OpenedFile in = openRegularFile(file, O_RDONLY);
    if (in.fd < 0) return true;
    char head[sizeof kMagic] = {};
    const ssize_t got = ::read(in.fd, head, sizeof head);
    ::close(in.fd);
    return got <= 0 || std::memcmp(head, kMagic, sizeof kMagic) == 0;
}

// SQLite keeps its journal in files beside the save; something else under one of their names
// (a folder, a FIFO) stops it from opening the save at all, or holds it.
std::optional<std::string> oddCompanion(const fs::path& file) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path companion = file.string() + suffix;
        if (auto odd = notRegular(companion))
            return companion.filename().string() + " beside it is " + *odd +
                   ", where SQLite keeps its journal";
    }
    return std::nullopt;
}

Attempt openSave(const fs::path& file) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (fs::is_directory(status)) return damaged("a folder stands in its place");
    if (fs::exists(status) && !fs::is_regular_file(status)) return damaged("not a regular file");
    if (fs::exists(status) && !startsAsSqlite(file)) return damaged("not a SQLite database");
    if (std::optional<std::string> odd = oddCompanion(file)) {
        // SQLite cannot keep a journal: the save is read as a file that never changes (a save
        // closed cleanly holds everything itself), and nothing is moved, the odd file not being
        // the save's.
        if (!fs::exists(status)) return unavailable("cannot start a save: " + *odd);
        Attempt fixed = connect(uriFor(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, *odd);
        if (fixed.outcome == Attempt::Outcome::Ready) return fixed;
        return unavailable(*odd + "; and the save cannot be read without it: " + fixed.reason);
    }

    Attempt writable = connect(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (writable.outcome != Attempt::Outcome::Unavailable || !fs::exists(status)) return writable;

    const std::string why = "cannot open it for writing: " + writable.reason;
    Attempt readable = connect(file.string(), SQLITE_OPEN_READONLY, why);
    if (readable.outcome != Attempt::Outcome::Unavailable) return readable;
    // Reading a WAL save needs its -shm file, which a read-only folder or a full disk cannot
    // hold. Without frames in a -wal file every commit is in the save itself, so it can be read
    // as a file that never changes. (A failed open may leave an empty -wal behind.)
    const int cause = readable.code & 0xff;
    const bool noShm = cause == SQLITE_READONLY || cause == SQLITE_CANTOPEN ||
                       cause == SQLITE_IOERR || cause == SQLITE_FULL;
    const fs::path wal = file.string() + "-wal";
    const bool walFrames = fs::exists(wal, ec) && (fs::file_size(wal, ec) != 0 || ec);
    if (!noShm || walFrames) return writable;
    Attempt fixed = connect(uriFor(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, why);
    return fixed.outcome == Attempt::Outcome::Ready ? std::move(fixed) : std::move(writable);
}

SaveOpening inMemory(fs::path movedAsideTo = {}) {
    return {std::make_unique<MemoryStore>(), SaveOpenStatus::InMemory, std::move(movedAsideTo)};
}

constexpr const char* kNotSaved = "; playing on without saving";

}  // namespace

SaveOpening SqliteStore::open(const fs::path& folder) {
    const fs::path file = folder / kFileName;
    if (auto ec = makeFolder(folder)) {
        log("Cannot make the save folder " + folder.string() + " (" + ec.message() + ")" +
            kNotSaved);
        return inMemory();
    }

    Attempt attempt = openSave(file);
    switch (attempt.outcome) {
        case Attempt::Outcome::Ready:
            if (!attempt.readOnly) {
                syncFolder(folder);  // a new save.db must outlive a power cut too
                return {std::move(attempt.store), SaveOpenStatus::Opened, {}};
            }
            log("The save " + file.string() + " is read-only (" + attempt.reason +
                "); it is read but nothing new will be saved");
            return {std::move(attempt.store), SaveOpenStatus::OpenedReadOnly, {}};
        case Attempt::Outcome::Unavailable:
            log("Cannot open the save " + file.string() + " (" + attempt.reason + ")" + kNotSaved);
            return inMemory();
        case Attempt::Outcome::Damaged:
            break;
    }

    const std::string damage = "The save " + file.string() + " is damaged (" + attempt.reason + ")";
    const MoveAsideResult moved = moveAside(file, std::chrono::system_clock::now());
    if (!moved.ok()) {
        log(damage + " and cannot be moved aside (" + moved.error + ")" + kNotSaved);
        return inMemory();
    }
    Attempt fresh = openSave(file);
    if (fresh.outcome != Attempt::Outcome::Ready) {
        log(damage + "; moved it to " + moved.to.string() + " but cannot start a new save (" +
            fresh.reason + ")" + kNotSaved);
        return inMemory(moved.to);
    }
    syncFolder(folder);
    log(damage + "; moved it to " + moved.to.string() + " and started a new save");
    return {std::move(fresh.store), SaveOpenStatus::MovedAside, moved.to};
}

}  // namespace engine
