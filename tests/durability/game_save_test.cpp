// The whole game, started headless on a save that is damaged or cannot be written. It must start
// every time: from defaults with the bad file kept aside, or from the progress in a save it can
// only read, logging each write it could not make.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <regex>

#include "durability/game_run.h"
#include "durability/small_filesystem.h"
#include "platform/sqlite/sqlite_store.h"

namespace durability {
namespace {
namespace fs = std::filesystem;

// Progress the player would not want to lose, in a save of a few pages made by the real store.
void saveProgress(const fs::path& folder) {
    auto store = engine::SqliteStore::open(folder).store;
    ASSERT_TRUE(store->setInt("CurrentSavedLevel", 2));
    ASSERT_TRUE(store->setInt("CurrentLineNumber", 9));
    ASSERT_TRUE(store->setInt("Total_Gems", 240));
    ASSERT_TRUE(store->setString("Player_Name", "Mia"));
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(store->setString("Note" + std::to_string(i), std::string(100, 'n')));
}

bool showsProgress(const nlohmann::json& dump) {
    const auto& store = dump["store"];
    return store.value("Player_Name", "") == "Mia" && store.value("Total_Gems", 0) == 240 &&
           store.value("CurrentSavedLevel", 0) == 2;
}

const char* const kNoGame = "the game binary is not built yet";

// Plays a little, so the game writes: the story saves its place on pause and on the way out.
const char* const kPlayAndDump =
    "wait 1\ntap\nwait 4\ntap\npause\nresume\ndump\nback\nwait 1\nquit\n";

TEST(GameOnDamagedSave, StartsFromDefaultsAndKeepsTheBadFileAside) {
    if (gameBinary().empty()) GTEST_SKIP() << kNoGame;
    struct Damage {
        const char* name;
        std::function<void(const fs::path& save)> make;
    };
    const Damage damages[] = {
        {"truncated", [](const fs::path& save) { fs::resize_file(save, fs::file_size(save) / 3); }},
        {"overwritten with garbage",
         [](const fs::path& save) {
             std::string bytes(fs::file_size(save), '\0');
             for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
             writeFile(save, bytes);
         }},
        {"a folder in its place",
         [](const fs::path& save) {
             fs::remove(save);
             fs::create_directory(save);
             writeFile(save / "inside", "kept");
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        Scratch folder;
        ASSERT_NO_FATAL_FAILURE(saveProgress(folder.path()));
        const fs::path save = folder.path() / "save.db";
        damage.make(save);
        const bool wasFolder = fs::is_directory(save);
        const std::string before = wasFolder ? "" : readFile(save);

        const GameRun run = runGame(folder.path(), kPlayAndDump, {.flags = {"--chapter", "2"}});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_FALSE(run.lastDump.is_null());
        EXPECT_FALSE(showsProgress(run.lastDump));
        EXPECT_EQ(run.lastDump["store"].value("Player_Name", "Kara"), "Kara");
        EXPECT_EQ(run.countLogged("is damaged"), 1);

        // The journal files SQLite made beside it go along, under the same name plus their own.
        std::vector<fs::path> aside;
        for (const auto& entry : entriesStartingWith(folder.path(), "save.db.corrupt-"))
            if (std::regex_match(entry.filename().string(),
                                 std::regex(R"(save\.db\.corrupt-\d{8}-\d{6}(-\d+)?)")))
                aside.push_back(entry);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(run.logged(aside[0].string())) << "the log does not say where the file went";
        if (wasFolder)
            EXPECT_EQ(readFile(aside[0] / "inside"), "kept");
        else
            EXPECT_EQ(readFile(aside[0]), before);

        // The fresh save works: what the game saved is there when it starts again.
        const GameRun again = runGame(folder.path(), "dump\nquit\n");
        ASSERT_EQ(again.exitCode, 0) << again.errors;
        EXPECT_EQ(again.lastDump["store"].value("CurrentSavedLevel", 0), 2);
        EXPECT_FALSE(again.logged("is damaged"));
    }
}

// An empty file is what SQLite makes a new database from, so it is a fresh save, not damage.
TEST(GameOnDamagedSave, ZeroByteSaveStartsFromDefaultsAndBecomesTheSave) {
    if (gameBinary().empty()) GTEST_SKIP() << kNoGame;
    Scratch folder;
    ASSERT_NO_FATAL_FAILURE(saveProgress(folder.path()));
    fs::resize_file(folder.path() / "save.db", 0);
    for (const char* journal : {"save.db-wal", "save.db-shm"}) fs::remove(folder.path() / journal);

    const GameRun run = runGame(folder.path(), kPlayAndDump, {.flags = {"--chapter", "2"}});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(showsProgress(run.lastDump));
    EXPECT_GT(fs::file_size(folder.path() / "save.db"), 0u);
    const GameRun again = runGame(folder.path(), "dump\nquit\n");
    EXPECT_EQ(again.lastDump["store"].value("CurrentSavedLevel", 0), 2);
}

TEST(GameOnUnwritableSave, PlaysOnWithTheSavedProgressAndLogsEachFailedWrite) {
    if (gameBinary().empty()) GTEST_SKIP() << kNoGame;
    enum class Lock { ReadOnlyFile, FullDisk };
    for (const Lock lock : {Lock::ReadOnlyFile, Lock::FullDisk}) {
        const char* name = lock == Lock::ReadOnlyFile ? "read-only file" : "full disk";
        SCOPED_TRACE(name);
        Scratch scratch;
        std::unique_ptr<SmallFilesystem> disk;
        fs::path folder = scratch.path();
        if (lock == Lock::FullDisk) {
            disk = std::make_unique<SmallFilesystem>();
            if (!disk->mounted()) {
                std::cout << "[skipped] " << name << ": " << disk->why() << "\n";
                continue;
            }
            folder = disk->path();
        }
        ASSERT_NO_FATAL_FAILURE(saveProgress(folder));
        const fs::path save = folder / "save.db";
        if (disk)
            ASSERT_GT(disk->fill(), 0u);
        else
            ASSERT_EQ(chmod(save.c_str(), 0444), 0);
        const std::string before = readFile(save);

        const GameRun run =
            runGame(folder, kPlayAndDump, {.flags = {"--chapter", "2"}, .obeyFileModes = !disk});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_FALSE(run.lastDump.is_null());
        EXPECT_TRUE(showsProgress(run.lastDump)) << run.lastDump["store"].dump();
        EXPECT_EQ(run.lastDump["story"].value("chapter", 0), 2);
        EXPECT_GE(run.lastDump["story"].value("lineNum", 0), 9) << "the saved place was not used";
        // Pausing and leaving the story each save the place: chapter and line.
        EXPECT_GE(run.countLogged("Could not save \"CurrentLineNumber\""), 2);
        EXPECT_GE(run.countLogged("Could not save \"CurrentSavedLevel\""), 2);
        EXPECT_EQ(readFile(save), before);
        EXPECT_TRUE(entriesStartingWith(folder, "save.db.corrupt").empty());

        if (disk) disk->unfill();
        chmod(save.c_str(), 0644);
        const GameRun again = runGame(folder, "dump\nquit\n");
        EXPECT_TRUE(showsProgress(again.lastDump)) << "progress was lost";
        std::cout << "[figure] " << name << ": " << run.countLogged("Could not save")
                  << " failed writes logged; " << (run.lines.empty() ? "" : run.lines.front())
                  << "\n";
    }
}

}  // namespace
}  // namespace durability
