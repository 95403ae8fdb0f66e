#include "platform/sqlite/sqlite_store.h"

#include <sqlite3.h>

#include <limits>

#include "platform/log.h"

namespace engine {
namespace {

// The value of a row as the port sees it: columns `at` and `at + 1` hold int_value, text_value.
StoreEntry decode(const sqlite::Statement& row, int at, std::string key) {
    StoreEntry entry{std::move(key), std::nullopt, std::nullopt};
    if (row.isInteger(at)) {
        const int64_t value = row.integer(at);
        if (value >= std::numeric_limits<int32_t>::min() &&
            value <= std::numeric_limits<int32_t>::max())
            entry.intValue = static_cast<int32_t>(value);
    } else if (row.isNull(at) && row.isText(at + 1)) {
        entry.textValue = std::string(row.text(at + 1));
    }
    return entry;
}

bool readable(const StoreEntry& entry) { return entry.intValue || entry.textValue; }

std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

}  // namespace

sqlite::Result<std::unique_ptr<SqliteStore>> SqliteStore::adopt(sqlite::Database db) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    const std::pair<sqlite::Statement*, const char*> statements[] = {
        {&store->select_, "SELECT int_value, text_value FROM prefs WHERE key = ?1"},
        // A key already saved is updated in its own row: only the table's page changes, where
        // replacing the row would write the key's index page too, and a value saved again
        // unchanged writes no page at all.
        {&store->writeInt_,
         "INSERT INTO prefs(key, int_value, text_value) VALUES (?1, ?2, NULL) ON CONFLICT(key) "
         "DO UPDATE SET int_value = excluded.int_value, text_value = NULL"},
        {&store->writeText_,
         "INSERT INTO prefs(key, int_value, text_value) VALUES (?1, NULL, ?2) ON CONFLICT(key) "
         "DO UPDATE SET int_value = NULL, text_value = excluded.text_value"},
        {&store->selectAll_, "SELECT key, int_value, text_value FROM prefs ORDER BY key"},
    };
    for (const auto& [statement, sql] : statements) {
        auto prepared = db.prepare(sql);
        if (!prepared.ok()) return {nullptr, prepared.status};
        *statement = std::move(prepared.value);
    }
    store->db_ = std::move(db);
    return {std::move(store), {}};
}

std::optional<StoreEntry> SqliteStore::read(std::string_view key, bool* failed) {
    sqlite::ResetOnExit resetLater(select_);
    select_.bindText(1, key);
    const int code = select_.step();
    if (code == SQLITE_ROW) {
        StoreEntry entry = decode(select_, 0, std::string(key));
        if (readable(entry)) return entry;
    } else if (code != SQLITE_DONE) {
        log("Could not read " + quoted(key) + " from the save (" + db_.lastError().message + ")");
        if (failed) *failed = true;
    }
    return std::nullopt;
}

// A key that could not be read is not known to be absent: a caller that writes a default for
// an absent key would write it over the saved value.
bool SqliteStore::hasKey(std::string_view key) {
    bool failed = false;
    return read(key, &failed).has_value() || failed;
}

int32_t SqliteStore::getInt(std::string_view key, int32_t fallback) {
    auto entry = read(key);
    return entry && entry->intValue ? *entry->intValue : fallback;
}

std::string SqliteStore::getString(std::string_view key, std::string_view fallback) {
    auto entry = read(key);
    return entry && entry->textValue ? std::move(*entry->textValue) : std::string(fallback);
}

bool SqliteStore::setInt(std::string_view key, int32_t value) {
    writeInt_.bindInt(2, value);
    return write(key, writeInt_);
}

bool SqliteStore::setString(std::string_view key, std::string_view value) {
    writeText_.bindText(2, value);
    return write(key, writeText_);
}

void SqliteStore::keepWalSmall() {
    if (!ring_) ring_ = sqlite::WalRing::start(db_.handle());
}

bool SqliteStore::write(std::string_view key, sqlite::Statement& statement) {
    if (ring_) ring_->awaitRoom();
    sqlite::ResetOnExit resetLater(statement);
    statement.bindText(1, key);
    // Outside an explicit transaction each statement commits on its own, durably with FULL.
    if (statement.step() == SQLITE_DONE) return true;
    log("Could not save " + quoted(key) + " (" + db_.lastError().message + ")");
    return false;
}

std::vector<StoreEntry> SqliteStore::entries() {
    sqlite::ResetOnExit resetLater(selectAll_);
    std::vector<StoreEntry> out;
    int code;
    while ((code = selectAll_.step()) == SQLITE_ROW) {
        StoreEntry entry = decode(selectAll_, 1, std::string(selectAll_.text(0)));
        if (readable(entry)) out.push_back(std::move(entry));
    }
    if (code != SQLITE_DONE) log("Could not list the save (" + db_.lastError().message + ")");
    return out;
}

}  // namespace engine
