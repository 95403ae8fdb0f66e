#pragma once
// The saved key-value store: one SQLite file, save.db, in the private data folder, holding
// prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT) with exactly one of the
// two values set. WAL journal, synchronous FULL, every write its own transaction: a write that
// returned true survives a crash or a power cut. A row whose value the port cannot hold (an
// integer outside 32 bits, another SQLite type) reads as absent. Use it from one thread at a time.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/sqlite/sqlite_handle.h"
#include "platform/sqlite/wal_ring.h"
#include "platform/store/key_value_store.h"

namespace engine {

enum class SaveOpenStatus {
    Opened,          // read and written
    OpenedReadOnly,  // read; every write fails and is logged
    MovedAside,      // the save was damaged: it is kept aside and a fresh one started
    InMemory,        // no save could be used: values last until the game ends
};

struct SaveOpening {
    std::unique_ptr<KeyValueStore> store;  // never null
    SaveOpenStatus status = SaveOpenStatus::Opened;
    std::filesystem::path movedAsideTo;  // set when a damaged save was moved aside
};

class SqliteStore final : public KeyValueStore {
public:
    static constexpr const char* kFileName = "save.db";

    // Opens folder/save.db, making the folder and the file when missing. The game always gets a
    // store; every status but Opened is logged in one line.
    static SaveOpening open(const std::filesystem::path& folder);

    // Over a connection whose prefs table exists; fails when the table has another shape.
    static sqlite::Result<std::unique_ptr<SqliteStore>> adopt(sqlite::Database db);

    bool hasKey(std::string_view key) override;
    int32_t getInt(std::string_view key, int32_t fallback) override;
    std::string getString(std::string_view key, std::string_view fallback) override;
    bool setInt(std::string_view key, int32_t value) override;
    bool setString(std::string_view key, std::string_view value) override;
    std::vector<StoreEntry> entries() override;

    // For a writable save: its WAL is checkpointed off the writing thread and given its room up
    // front, so that a write overwrites blocks the WAL has instead of growing it.
    void keepWalSmall();

private:
    SqliteStore() = default;
    std::optional<StoreEntry> read(std::string_view key, bool* failed = nullptr);
    bool write(std::string_view key, sqlite::Statement& statement);

    // Declared first so that it closes after the statements are finalized.
    sqlite::Database db_;
    std::unique_ptr<sqlite::WalRing> ring_;  // stops before the connection closes
    sqlite::Statement select_;
    sqlite::Statement writeInt_;
    sqlite::Statement writeText_;
    sqlite::Statement selectAll_;
};

}  // namespace engine
