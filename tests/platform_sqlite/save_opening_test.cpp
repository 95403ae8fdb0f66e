/*
 * Puts a save folder into some bad state, opens it with SqliteStore::open, and checks the status,
 * the store that comes back, the files on disk and the log. Three ways out are covered: a damaged
 * save is moved aside for a fresh one, a whole save that cannot be written is opened read-only,
 * and where no save can be used the store lives in memory. In each of them the store can still be
 * asked for values, and the old bytes must survive.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <regex>

#include "platform/log.h"
#include "platform/sqlite/save_files.h"
#include "platform/sqlite/sqlite_store.h"
#include "save_fixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using namespace testing;

// A real save of a few pages, closed so that everything is in the file itself.
void makeRealSave(const fs::path& folder) {
    auto store = SqliteStore::open(folder).store;
    // At least 200 * 100 = 20,000 bytes of text, enough that halving the file cuts into its data
    // and that there is something to overwrite at offset 4096.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(store->setString("line" + std::to_string(i), std::string(100, 'a' + i % 26)));
}

// The order of the parts does not matter, and an empty list is contained in every line.
bool containsAll(const std::string& line, std::initializer_list<std::string> parts) {
    for (const auto& part : parts)
        if (line.find(part) == std::string::npos) return false;
    return true;
}

TEST(SaveOpening, DamagedSaveIsMovedAsideAndAFreshOneStarts) {
    struct Damage {
        const char* name;
        std::function<void(const fs::path& folder)> make;
    };
    const auto save = [](const fs::path& folder) { return folder / "save.db"; };
    const Damage damages[] = {
        {"garbage bytes", [&](const fs::path& f) { writeFile(save(f), std::string(5000, 'x')); }},
        {"garbage with a journal beside it",
         [&](const fs::path& f) {
             // The -wal file belongs to the garbage, so it must leave with it and not be taken for
             // the journal of the fresh save.
             writeFile(save(f), "not a database at all");
             writeFile(save(f).string() + "-wal", "stale");
         }},
        {"truncated",
         [&](const fs::path& f) {
             makeRealSave(f);
             // The header still counts the pages of the whole file, so the file is shorter than it
             // says.
             fs::resize_file(save(f), fs::file_size(save(f)) / 2);
         }},
        {"a page header overwritten",
         [&](const fs::path& f) {
             makeRealSave(f);
             std::string bytes = readFile(save(f));
             // The first page with SQLite's own header stays intact, so the file still looks like
             // a database; the damage is at the start of the second 4096 bytes.
             bytes.replace(4096, 16, std::string(16, '\xA5'));
             writeFile(save(f), bytes);
         }},
        {"a folder in its place", [&](const fs::path& f) { fs::create_directory(save(f)); }},
        // Each write would add a row, and reads would find the oldest.
        {"a prefs table without its key",
         [&](const fs::path& f) {
             foreignSql(save(f),
                        "CREATE TABLE prefs(key TEXT NOT NULL, int_value INTEGER, text_value TEXT);"
                        "INSERT INTO prefs VALUES('Total_Gems', 25, NULL)");
         }},
        // Every integer would read as missing.
        {"a strict prefs table with text integers",
         [&](const fs::path& f) {
             // STRICT holds the column to its declared type, so the 1 is kept as text.
             foreignSql(
                 save(f),
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value TEXT,"
                 " text_value TEXT) STRICT; INSERT INTO prefs VALUES('GDRPEnable', '1', NULL)");
         }},
        // Neither reads as the table, and the table cannot be made beside them.
        {"a view in the table's place",
         [&](const fs::path& f) {
             foreignSql(save(f),
                        "CREATE TABLE other(a, b); CREATE VIEW prefs AS SELECT a AS key,"
                        " b AS int_value, NULL AS text_value FROM other");
         }},
        {"an index under the table's name",
         [&](const fs::path& f) {
             // SQLite compares names without regard to case and keeps tables and indexes in one
             // namespace, so Prefs blocks prefs.
             foreignSql(save(f), "CREATE TABLE other(a, b); CREATE INDEX Prefs ON other(a)");
         }},
        {"a prefs table with a column of its own",
         [&](const fs::path& f) {
             // The note column has no default and may not be NULL, so an insert that names only
             // the other three columns fails.
             foreignSql(save(f),
                        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER,"
                        " text_value TEXT, note TEXT NOT NULL)");
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        ScratchFolder folder;
        damage.make(folder.path());
        const std::string before = readFile(folder.save());
        const bool hadJournal = fs::exists(folder.save().string() + "-wal");

        // Captured only from here on, so the count of lines below leaves out what was logged while
        // the damage was made.
        LogCapture log;
        SaveOpening opening = SqliteStore::open(folder.path());

        EXPECT_EQ(opening.status, SaveOpenStatus::MovedAside);
        const fs::path aside = opening.movedAsideTo;
        EXPECT_EQ(aside.parent_path(), folder.path());
        // The name carries a date of eight digits and a time of six, as in
        // save.db.corrupt-20300102-030405.
        EXPECT_TRUE(std::regex_match(aside.filename().string(),
                                     std::regex(R"(save\.db\.corrupt-\d{8}-\d{6})")))
            << aside;
        // The save is moved as it was, not repaired or cut, so its data can still be got at.
        EXPECT_EQ(readFile(aside), before);
        if (hadJournal) {
            EXPECT_EQ(readFile(aside.string() + "-wal"), "stale");
        }
        // Nothing of the damaged save is carried over, and the new one takes writes at once.
        EXPECT_TRUE(opening.store->entries().empty());
        EXPECT_TRUE(opening.store->setInt("chapter", 1));
        // One line for the whole event, and it must name both the old and the new place.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(containsAll(log.lines()[0], {folder.save().string(), aside.string()}))
            << log.lines()[0];
    }
}

TEST(SaveOpening, AFolderWhereItsJournalGoesLeavesTheSaveReadAndSaysWhy) {
    ScratchFolder folder;
    {
        auto store = SqliteStore::open(folder.path()).store;
        ASSERT_TRUE(store->setInt("chapter", 4));
    }
    // SQLite cannot make its write-ahead log where a folder stands. The save itself is whole, so
    // it must be read and not moved aside as damaged.
    fs::create_directory(folder.save().string() + "-wal");
    LogCapture log;
    SaveOpening opening = SqliteStore::open(folder.path());
    EXPECT_EQ(opening.status, SaveOpenStatus::OpenedReadOnly);
    EXPECT_EQ(opening.store->getInt("chapter", 0), 4);
    EXPECT_FALSE(opening.store->setInt("chapter", 5));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_TRUE(
        containsAll(log.lines()[0], {folder.save().string(), "read-only",
                                     "save.db-wal beside it is not a regular file but a folder"}))
        << log.lines()[0];
    EXPECT_TRUE(fs::is_directory(folder.save().string() + "-wal")) << "nothing of it is moved";
}

TEST(SaveOpening, MovingAsideNumbersNamesAlreadyTaken) {
    ScratchFolder folder;
    // One time for all three moves, so each asks for the same name and the numbering has to part
    // them.
    const auto now = std::chrono::system_clock::now();
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        writeFile(folder.save(), "bad " + std::to_string(i));
        // Only the second save has a -shm file, which must take the number of the save it belongs
        // to.
        if (i == 1) writeFile(folder.save().string() + "-shm", "shm");
        const MoveAsideResult moved = moveAside(folder.save(), now);
        ASSERT_TRUE(moved.ok()) << moved.error;
        names.push_back(moved.to.string());
    }
    // The first keeps the plain name, so the numbers begin at 2.
    EXPECT_EQ(names[1], names[0] + "-2");
    EXPECT_EQ(names[2], names[0] + "-3");
    EXPECT_EQ(readFile(names[2]), "bad 2");
    EXPECT_EQ(readFile(names[1] + "-shm"), "shm");
    // Neither the save nor its companion may stay behind, or the next save would start beside a
    // stale file.
    EXPECT_FALSE(fs::exists(folder.save()));
    EXPECT_FALSE(fs::exists(folder.save().string() + "-shm"));
}

TEST(SaveOpening, UnwritableSaveIsReadAndWritesFailWithoutLosingData) {
    struct Lock {
        const char* name;
        bool file;
        bool folder;
    };
    const Lock locks[] = {
        {"read-only file", true, false},
        {"read-only folder", false, true},
        {"read-only file and folder", true, true},
    };
    for (const Lock& lock : locks) {
        SCOPED_TRACE(lock.name);
        ScratchFolder folder;
        {
            auto store = SqliteStore::open(folder.path()).store;
            ASSERT_TRUE(store->setInt("chapter", 4));
            ASSERT_TRUE(store->setString("name", "Mia"));
        }
        if (lock.file) chmod(folder.save().c_str(), 0444);
        if (lock.folder) chmod(folder.path().c_str(), 0555);
        {
            // Made after the files are set up and gone before the modes are put back, so root's
            // rights are missing only while the save is opened and used.
            ObeyFileModes obey;
            // An equal pair means the modes have no effect. With only the folder locked, canWrite
            // gives true against false and canMakeFileIn false against true, so the test goes on;
            // a locked file that can still be written gives true against true, and the test is
            // skipped.
            if (canWrite(folder.save()) == lock.file || canMakeFileIn(folder.path()) == lock.folder)
                GTEST_SKIP() << "file modes are not enforced here";

            LogCapture log;
            SaveOpening opening = SqliteStore::open(folder.path());
            EXPECT_EQ(opening.status, SaveOpenStatus::OpenedReadOnly);
            KeyValueStore& store = *opening.store;
            EXPECT_EQ(store.getInt("chapter", 0), 4);
            EXPECT_EQ(store.getString("name", ""), "Mia");
            EXPECT_FALSE(store.setInt("chapter", 5));
            EXPECT_FALSE(store.setString("name", "Zoe"));
            // The refused write must not show in later reads either: what the store returns is
            // what the file holds.
            EXPECT_EQ(store.getInt("chapter", 0), 4);

            const auto lines = log.lines();
            // One line for the opening, then one for each refused write in the order they were
            // tried, naming its key.
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_TRUE(containsAll(lines[0], {folder.save().string(), "read-only"})) << lines[0];
            EXPECT_TRUE(containsAll(lines[1], {"\"chapter\"", "readonly"})) << lines[1];
            EXPECT_TRUE(containsAll(lines[2], {"\"name\"", "readonly"})) << lines[2];
        }
        // The modes are put back so that the same save can be opened for writing, which shows that
        // the read-only spell left it whole.
        chmod(folder.path().c_str(), 0755);
        chmod(folder.save().c_str(), 0644);
        SaveOpening reopened = SqliteStore::open(folder.path());
        EXPECT_EQ(reopened.status, SaveOpenStatus::Opened);
        EXPECT_EQ(reopened.store->getInt("chapter", 0), 4);
        EXPECT_EQ(reopened.store->getString("name", ""), "Mia");
        // Counted while reopened is still open, because SQLite removes the -wal and -shm files
        // when the last connection closes.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 3)
            << "save.db with its -wal and -shm, nothing moved aside";
    }
}

TEST(SaveOpening, NoUsableSaveFallsBackToMemory) {
    struct Place {
        const char* name;
        std::function<fs::path(const fs::path& scratch)> make;  // the folder to open
        bool needsModes;
    };
    const Place places[] = {
        {"folder cannot be made",
         [](const fs::path& scratch) {
             // A regular file stands where the parent folder should be, so making the folder fails
             // even for root, and the case needs no file modes.
             writeFile(scratch / "file", "");
             return scratch / "file" / "saves";
         },
         false},
        {"folder is read-only",
         [](const fs::path& scratch) {
             chmod(scratch.c_str(), 0555);
             return scratch;
         },
         true},
        {"damaged save in a read-only folder",
         [](const fs::path& scratch) {
             // Moving the save aside would mean renaming it, which needs the right to write to the
             // folder; neither that nor a fresh save is possible here.
             writeFile(scratch / "save.db", "garbage");
             chmod(scratch.c_str(), 0555);
             return scratch;
         },
         true},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        ScratchFolder scratch;
        const fs::path folder = place.make(scratch.path());
        const std::string before = readFile(folder / "save.db");
        // Declared after scratch, so it ends first and root has its rights back when the folder is
        // removed.
        ObeyFileModes obey;
        if (place.needsModes && canMakeFileIn(folder)) GTEST_SKIP() << "file modes not enforced";

        LogCapture log;
        SaveOpening opening = SqliteStore::open(folder);
        EXPECT_EQ(opening.status, SaveOpenStatus::InMemory);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(folder.string()), std::string::npos) << log.lines()[0];
        // The store in memory takes writes and gives them back, so play can go on without a save.
        EXPECT_TRUE(opening.store->setInt("chapter", 2));
        EXPECT_EQ(opening.store->getInt("chapter", 0), 2);
        // The file on disk stays as it was: the garbage is still there, and where there was no
        // save both reads give an empty text.
        EXPECT_EQ(readFile(folder / "save.db"), before);
    }
}

}  // namespace
}  // namespace engine
