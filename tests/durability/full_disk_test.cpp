// The save on a disk that is full for real: what was saved stays saved and readable, each write
// the disk refuses is logged and returns false, and writing works again once there is room.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

#include "durability/small_filesystem.h"
#include "platform/log.h"
#include "platform/sqlite/sqlite_store.h"

namespace durability {
namespace {
namespace fs = std::filesystem;
using engine::SaveOpenStatus;
using engine::SqliteStore;

// Written while there is room and read back twice later: on the full disk and after the final
// reopening.
const std::map<std::string, int32_t> kProgress = {
    {"CurrentSavedLevel", 4}, {"CurrentLineNumber", 12}, {"Total_Gems", 240}};

// Asks SQLite to check the whole file and returns its first answer, "ok" when it finds no damage.
// The file is opened read-only so the check cannot change what it examines. If the query fails,
// the result stays "cannot open".
std::string integrity(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    // Also reached when opening failed, because SQLite can hand out a handle even then and it
    // still has to be closed.
    sqlite3_close(db);
    return result;
}

// Repeats the same story for three moments at which the disk can fill, since an open store, a
// store with log space already in use and a fresh start meet the shortage at different points.
TEST(FullDisk, SavedProgressSurvivesAndRefusedWritesAreLogged) {
    struct When {
        const char* name;
        bool openBeforeFilling;   // else the game starts on a disk that is already full
        bool writeBeforeFilling;  // so the WAL has its room before the disk fills
    };
    for (const When when :
         {When{"filled while playing", true, false}, When{"filled after a write", true, true},
          When{"full at start", false, false}}) {
        SCOPED_TRACE(when.name);
        SmallFilesystem disk;
        // The skip leaves the whole test, not just this case, on machines where the small disk
        // cannot be mounted.
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        {
            // The block closes this store before the save is opened again below.
            auto store = SqliteStore::open(disk.path()).store;
            for (const auto& [key, value] : kProgress) ASSERT_TRUE(store->setInt(key, value));
            ASSERT_TRUE(store->setString("Player_Name", "Mia"));
        }

        engine::SaveOpening opening;
        if (when.openBeforeFilling) opening = SqliteStore::open(disk.path());
        // Needs the store opened just above, so a case that sets writeBeforeFilling must set
        // openBeforeFilling too.
        if (when.writeBeforeFilling) {
            ASSERT_TRUE(opening.store->setInt("BeforeFull", 1));
        }
        ASSERT_GT(disk.fill(), 0u);
        // Begins after the disk is full but before the late opening, so the message of the next
        // assertion can quote what that opening logged.
        engine::LogCapture log;
        if (!when.openBeforeFilling) opening = SqliteStore::open(disk.path());
        // Either status will do, as a full disk may leave the save readable but not writable. What
        // may not happen is that the progress cannot be read at all.
        ASSERT_TRUE(opening.status == SaveOpenStatus::Opened ||
                    opening.status == SaveOpenStatus::OpenedReadOnly)
            << "the save on a full disk was not kept and read: "
            << (log.lines().empty() ? "" : log.lines().front());
        engine::KeyValueStore& store = *opening.store;

        std::map<std::string, std::string> accepted;
        int refused = 0;
        // Writes until 20 have been refused, with a limit of 400 notes, or 800,000 bytes of
        // values, so the loop ends even if the disk never fills. Letters repeat after 26 notes:
        // note 27 is all "b".
        for (int i = 0; i < 400 && refused < 20; ++i) {
            const std::string key = "note" + std::to_string(i);
            const std::string value(2000, static_cast<char>('a' + i % 26));
            if (store.setString(key, value))
                accepted[key] = value;
            else
                ++refused;
        }
        EXPECT_GT(refused, 0) << "the disk never filled up";
        int loggedFailures = 0;
        for (const auto& line : log.lines())
            if (line.starts_with("Could not save \"note")) ++loggedFailures;
        // Exactly one log line for each refusal: a silent failure and a doubled message both break
        // the equality.
        EXPECT_EQ(loggedFailures, refused);
        for (const auto& [key, value] : kProgress) EXPECT_EQ(store.getInt(key, -1), value) << key;
        EXPECT_EQ(store.getString("Player_Name", ""), "Mia");

        disk.unfill();
        // A store that opened read-only is not expected to start writing once there is room, so
        // only the writable one is tried.
        if (opening.status == SaveOpenStatus::Opened) {
            EXPECT_TRUE(store.setInt("AfterRoomIsMade", 1)) << "writes did not come back";
        }
        // Closes the save before it is opened afresh. The reference named store points into it and
        // must not be used from here on.
        opening.store.reset();

        engine::SaveOpening reopened = SqliteStore::open(disk.path());
        ASSERT_EQ(reopened.status, SaveOpenStatus::Opened);
        EXPECT_EQ(integrity(disk.path() / "save.db"), "ok");
        for (const auto& [key, value] : kProgress)
            EXPECT_EQ(reopened.store->getInt(key, -1), value) << key;
        // Every write that returned true has to be in the file, including those squeezed in just
        // before the disk ran out.
        for (const auto& [key, value] : accepted)
            EXPECT_EQ(reopened.store->getString(key, ""), value) << "lost " << key;
        // The full disk must not have been mistaken for damage, which would have left a set-aside
        // copy of the save.
        EXPECT_TRUE(entriesStartingWith(disk.path(), "save.db.corrupt").empty());
        std::cout << "[figure] " << when.name << ": " << accepted.size() << " writes accepted, "
                  << refused << " refused and logged, opened "
                  << (opening.status == SaveOpenStatus::Opened ? "read-write" : "read-only")
                  << "\n";
    }
}

}  // namespace
}  // namespace durability
