/*
 * Tests the SQLite save from two sides: through the store's own calls, and through raw SQL that
 * foreignSql runs on the same file, as another program would. A test either writes through the
 * store and reads back, or plants a file first and opens the store on it. Closing and reopening
 * the store shows that a value reached the file. The last test puts its own file system under
 * SQLite, so that reads can be made to fail while the store is open.
 */
#include "platform/sqlite/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>

#include "platform/log.h"
#include "save_fixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using testing::foreignSql;
using testing::ScratchFolder;
using testing::writeFile;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
// The length is given because a plain C string would end at the NUL, leaving 12 of the 16 bytes.
const std::string kOddText("tab\there\nnul\0end", 16);

// Uses EXPECT because googletest's ASSERT macros do not work in a function that returns a value;
// after a failed opening the caller still gets whatever came with it.
std::unique_ptr<KeyValueStore> openStore(const fs::path& folder) {
    SaveOpening opening = SqliteStore::open(folder);
    EXPECT_EQ(opening.status, SaveOpenStatus::Opened);
    return std::move(opening.store);
}

std::vector<std::string> keysOf(KeyValueStore& store) {
    std::vector<std::string> keys;
    for (const auto& entry : store.entries()) keys.push_back(entry.key);
    return keys;
}

TEST(SqliteStore, ValuesReadBackAsWrittenAndSurviveReopening) {
    ScratchFolder folder;
    auto store = openStore(folder.path());
    ASSERT_TRUE(store->setInt("zero", 0));
    ASSERT_TRUE(store->setInt("max", kMax));
    ASSERT_TRUE(store->setInt("min", kMin));
    ASSERT_TRUE(store->setString("name", "Élise ♥"));
    ASSERT_TRUE(store->setString("empty", std::string_view()));
    ASSERT_TRUE(store->setString("odd", kOddText));
    struct Read {
        const char* key;
        int32_t wantInt;       // the fallback is -7
        std::string wantText;  // the fallback is "fb"
        bool present;
    };
    // Each key is read as both kinds, so a number read as text, or a text read as a number, must
    // give the fallback. An empty text is a present value: "empty" gives "" and not "fb", even
    // though the string_view it was written from has a null data pointer.
    const Read reads[] = {
        {"zero", 0, "fb", true},       {"max", kMax, "fb", true}, {"min", kMin, "fb", true},
        {"name", -7, "Élise ♥", true}, {"empty", -7, "", true},   {"odd", -7, kOddText, true},
        {"missing", -7, "fb", false},
    };
    for (const bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "reopened" : "as written");
        if (reopen) {
            // Reset first: assigning alone would open the second connection while the first was
            // still open, so the reads would not follow a real close.
            store.reset();
            store = openStore(folder.path());
        }
        for (const Read& read : reads) {
            SCOPED_TRACE(read.key);
            EXPECT_EQ(store->getInt(read.key, -7), read.wantInt);
            EXPECT_EQ(store->getString(read.key, "fb"), read.wantText);
            EXPECT_EQ(store->hasKey(read.key), read.present);
        }
        EXPECT_EQ(keysOf(*store),
                  (std::vector<std::string>{"empty", "max", "min", "name", "odd", "zero"}));
    }
    EXPECT_EQ(foreignSql(folder.save(), "PRAGMA journal_mode"), "wal");
}

TEST(SqliteStore, WritingTheOtherKindReplacesTheEntry) {
    ScratchFolder folder;
    auto store = openStore(folder.path());
    ASSERT_TRUE(store->setInt("k", 5));
    ASSERT_TRUE(store->setString("k", "five"));
    EXPECT_EQ(store->getInt("k", -1), -1);
    EXPECT_EQ(store->getString("k", ""), "five");
    ASSERT_TRUE(store->setInt("k", 6));
    EXPECT_EQ(store->getInt("k", -1), 6);
    EXPECT_EQ(store->getString("k", "none"), "none");

    const auto entries = store->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].intValue, 6);
    EXPECT_FALSE(entries[0].textValue);
    // Counts rows where both columns are filled or both are NULL. A row holding only the number 6
    // compares 0 with 1 and is not counted; a leftover 'five' beside it would make the count 1.
    EXPECT_EQ(
        foreignSql(folder.save(),
                   "SELECT count(*) FROM prefs WHERE (int_value IS NULL) = (text_value IS NULL)"),
        "0");
}

// Has no CHECK constraint, and SQLite's column types are only affinities, so the INTEGER column
// keeps 1.5, 'abc' or a blob as given. Tests can therefore plant values that setInt and setString
// cannot express.
constexpr const char* kForeignTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);";

TEST(SqliteStore, ForeignValuesThePortCannotHoldReadAsAbsent) {
    struct Row {
        const char* values;  // int_value, text_value as SQL
        std::optional<int32_t> wantInt;
    };
    // The first four rows sit on the edges of int32_t: 2147483647 and -2147483648 are held, one
    // step further on either side is not. X'41' is the byte of "A" but a blob, so it does not
    // count as text.
    const Row rows[] = {
        {"2147483647, NULL", kMax},
        {"-2147483648, NULL", kMin},
        {"2147483648, NULL", std::nullopt},
        {"-2147483649, NULL", std::nullopt},
        {"9223372036854775807, NULL", std::nullopt},
        {"1.5, NULL", std::nullopt},
        {"'abc', NULL", std::nullopt},
        {"X'00', NULL", std::nullopt},
        {"NULL, X'41'", std::nullopt},
        {"NULL, NULL", std::nullopt},
    };
    ScratchFolder folder;
    std::string sql = kForeignTable;
    for (size_t i = 0; i < std::size(rows); ++i)
        sql += "INSERT INTO prefs VALUES('k" + std::to_string(i) + "', " + rows[i].values + ");";
    foreignSql(folder.save(), sql);

    auto store = openStore(folder.path());
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].values);
        const std::string key = "k" + std::to_string(i);
        // A number out of range gives the fallback 42 and counts as absent, rather than being cut
        // down to 32 bits.
        EXPECT_EQ(store->getInt(key, 42), rows[i].wantInt.value_or(42));
        EXPECT_EQ(store->getString(key, "fb"), "fb");
        EXPECT_EQ(store->hasKey(key), rows[i].wantInt.has_value());
    }
    EXPECT_EQ(keysOf(*store), (std::vector<std::string>{"k0", "k1"}));
}

TEST(SqliteStore, AcceptsFilesItDidNotMake) {
    struct File {
        const char* name;
        std::function<void(const fs::path&)> make;
        int32_t chapter;
        std::string lang;
    };
    const File files[] = {
        {"another client's, DELETE journal, user_version 7",
         [](const fs::path& save) {
             foreignSql(save, std::string("PRAGMA journal_mode=DELETE; PRAGMA user_version=7;") +
                                  kForeignTable +
                                  "INSERT INTO prefs VALUES('chapter', 3, NULL), "
                                  "('lang', NULL, 'French');");
         },
         3, "French"},
        {"zero bytes", [](const fs::path& save) { writeFile(save, ""); }, 0, ""},
    };
    for (const File& file : files) {
        SCOPED_TRACE(file.name);
        ScratchFolder folder;
        file.make(folder.save());
        // Read before the store opens the file, to show afterwards that opening and writing left
        // the number alone: 7 stays 7, and the empty file stays at 0.
        const std::string userVersion = foreignSql(folder.save(), "PRAGMA user_version");
        {
            auto store = openStore(folder.path());
            EXPECT_EQ(store->getInt("chapter", 0), file.chapter);
            EXPECT_EQ(store->getString("lang", ""), file.lang);
            EXPECT_TRUE(store->setInt("chapter", 4));
        }
        EXPECT_EQ(openStore(folder.path())->getInt("chapter", 0), 4);
        EXPECT_EQ(foreignSql(folder.save(), "PRAGMA user_version"), userVersion);
    }
}

// Triggers put in the file by someone else: none of them runs, so nothing they do holds up or
// undoes a write.
TEST(SqliteStore, TriggersInTheFileNeverRun) {
    // count(*) needs the last row of a recursion that has none, so the statement would not return
    // if the trigger ran.
    const std::string endless =
        "SELECT count(*) FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
        "SELECT x FROM c);";
    struct Trap {
        const char* name;
        std::string body;  // run after every write
    };
    const Trap traps[] = {
        {"one that refuses the write", "SELECT RAISE(ABORT, 'no');"},
        {"one that empties the table", "DELETE FROM prefs;"},
        {"one that never ends", endless},
    };
    for (const Trap& trap : traps) {
        SCOPED_TRACE(trap.name);
        ScratchFolder folder;
        // The rows go in ahead of the triggers; the other way round, this seeding would set them
        // off itself.
        std::string sql = std::string(kForeignTable) +
                          "INSERT INTO prefs VALUES('chapter', 3, NULL), ('lang', NULL, 'French');";
        for (const char* when : {"INSERT", "UPDATE"})
            sql += std::string("CREATE TRIGGER t_") + when + " AFTER " + when + " ON prefs BEGIN " +
                   trap.body + " END;";
        foreignSql(folder.save(), sql);
        {
            auto store = openStore(folder.path());
            EXPECT_TRUE(store->setInt("chapter", 4));
            EXPECT_TRUE(store->setInt("gems", 9));
        }
        auto store = openStore(folder.path());
        EXPECT_EQ(store->getInt("chapter", 0), 4);
        EXPECT_EQ(store->getInt("gems", 0), 9);
        EXPECT_EQ(store->getString("lang", ""), "French");
    }
}

// The default file system of SQLite with reads that fail on demand, as a failing disk's would.
class FailingReads {
public:
    // Copies the default VFS whole, which keeps its file object size and other calls, and makes
    // the copy the default. Connections opened from then on use it without naming it, so this
    // object must exist before the store is opened.
    FailingReads() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "failing-reads";
        vfs_.pAppData = this;
        vfs_.xOpen = &FailingReads::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Makes the real VFS the default again. Files still open point into kinds_, so connections
    // must be closed before this runs.
    ~FailingReads() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    void fail(bool on) { failing_ = on; }

private:
    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* self = static_cast<FailingReads*>(vfs->pAppData);
        // real_ is passed as its own argument because the copy's pAppData points to this object,
        // not to what the real VFS keeps there.
        const int code = self->real_->xOpen(self->real_, name, file, flags, outFlags);
        if (code == SQLITE_OK && file->pMethods) {
            // Files of one kind share their methods: one copy of each kind, its read replaced.
            current_ = self;
            // A std::map does not move its nodes, so the address given to the file stays good when
            // another kind is added.
            auto [it, made] = self->kinds_.try_emplace(file->pMethods, *file->pMethods);
            if (made) it->second.xRead = &FailingReads::read;
            file->pMethods = &it->second;
        }
        return code;
    }
    // SQLite passes only the file here, so the real read is found by matching the file's method
    // table against the addresses of the copies.
    static int read(sqlite3_file* file, void* into, int bytes, sqlite3_int64 at) {
        if (current_->failing_) return SQLITE_IOERR_READ;
        for (const auto& [real, copy] : current_->kinds_)
            if (&copy == file->pMethods) return real->xRead(file, into, bytes, at);
        return SQLITE_IOERR_READ;
    }

    // Set by open for read to use, so only one instance can be in use at a time.
    static inline FailingReads* current_ = nullptr;
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    std::map<const sqlite3_io_methods*, sqlite3_io_methods> kinds_;
    bool failing_ = false;
};

// A key the save cannot read (the disk fails it) must not pass for an absent one: the game
// writes a default for an absent key, which would replace the progress saved there.
TEST(SqliteStore, AKeyThatCannotBeReadIsNotTakenForAbsent) {
    FailingReads disk;
    ScratchFolder folder;
    auto store = openStore(folder.path());
    ASSERT_TRUE(store->setInt("Total_Gems", 40));
    ASSERT_TRUE(store->setString("Player_Name", "Mia"));
    // Another program's write, so the store reads the file again rather than what it holds.
    foreignSql(folder.save(), "INSERT INTO prefs VALUES('other', 1, NULL)");

    disk.fail(true);
    {
        LogCapture log;
        EXPECT_TRUE(store->hasKey("Total_Gems"));
        EXPECT_TRUE(store->hasKey("Player_Name"));
        EXPECT_EQ(store->getInt("Total_Gems", 15), 15) << "a read that failed gives the fallback";
        EXPECT_TRUE(log.contains("Could not read \"Total_Gems\" from the save"));
    }
    disk.fail(false);
    // The same store reads 40 again without reopening, so the failure neither stuck nor changed
    // the save.
    EXPECT_EQ(store->getInt("Total_Gems", 15), 40);
    EXPECT_EQ(store->getString("Player_Name", "Kara"), "Mia");
    EXPECT_FALSE(store->hasKey("never_saved")) << "an absent key still reads as absent";
}

}  // namespace
}  // namespace engine
