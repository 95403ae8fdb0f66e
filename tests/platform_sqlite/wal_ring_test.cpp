// The save's WAL kept small and reused: values stay right through many turns of it, and a long
// run of writes overwrites the room it was given instead of growing the file.
#include "platform/sqlite/wal_ring.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>
#include <variant>

#include "platform/sqlite/sqlite_store.h"
#include "save_fixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using testing::foreignSql;
using testing::ScratchFolder;

using Value = std::variant<int32_t, std::string>;

std::unique_ptr<KeyValueStore> openStore(const fs::path& folder) {
    SaveOpening opening = SqliteStore::open(folder);
    EXPECT_EQ(opening.status, SaveOpenStatus::Opened);
    return std::move(opening.store);
}

// The i-th write of a run: keys come back often, kinds alternate, and some texts take most of
// a page so that pages split and one write makes several frames.
std::pair<std::string, Value> nthWrite(int i) {
    std::string key = "k" + std::to_string(i * 7 % 40);
    if (i % 3 == 0) return {key, Value(i * 1000 - 7)};
    const size_t length = i % 5 == 0 ? 3000 : static_cast<size_t>(i % 17);
    return {key, Value(std::string(length, static_cast<char>('a' + i % 26)))};
}

void write(KeyValueStore& store, const std::string& key, const Value& value) {
    const bool ok = std::holds_alternative<int32_t>(value)
                        ? store.setInt(key, std::get<int32_t>(value))
                        : store.setString(key, std::get<std::string>(value));
    ASSERT_TRUE(ok) << key;
}

void expectHolds(KeyValueStore& store, const std::map<std::string, Value>& model) {
    for (const auto& [key, value] : model) {
        if (std::holds_alternative<int32_t>(value)) {
            EXPECT_EQ(store.getInt(key, -1), std::get<int32_t>(value)) << key;
            EXPECT_EQ(store.getString(key, "none"), "none") << key;
        } else {
            EXPECT_EQ(store.getString(key, "none"), std::get<std::string>(value)) << key;
        }
    }
    EXPECT_EQ(store.entries().size(), model.size());
}

// What the files hold now, as a game killed at this moment would find them.
void expectFilesHold(const ScratchFolder& folder, const std::map<std::string, Value>& model) {
    ScratchFolder copy;
    fs::copy_file(folder.save(), copy.save());
    fs::copy_file(folder.save().string() + "-wal", copy.save().string() + "-wal");
    expectHolds(*openStore(copy.path()), model);
}

TEST(WalRing, ValuesStayRightThroughManyTurnsOfTheWalAndAReopening) {
    struct Run {
        const char* name;
        bool reopened;  // the save holds values already and its WAL is empty at the start
        bool pauses;    // now and then, so that the worker's checkpoints end before a write
    };
    const Run runs[] = {{"new save, back to back", false, false},
                        {"new save, with pauses", false, true},
                        {"reopened save, back to back", true, false}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        ScratchFolder folder;
        std::map<std::string, Value> model;
        if (run.reopened) {
            ASSERT_TRUE(openStore(folder.path())->setString("lang", "French"));
            model["lang"] = Value(std::string("French"));
        }
        {
            auto store = openStore(folder.path());
            for (int i = 0; i < 600; ++i) {
                auto [key, value] = nthWrite(i);
                ASSERT_NO_FATAL_FAILURE(write(*store, key, value));
                model[key] = std::move(value);
                if (run.pauses && i % 24 == 0)
                    std::this_thread::sleep_for(2 * sqlite::WalRing::kQuietFor);
                if (i % 97 == 0) {
                    expectHolds(*store, model);
                    expectFilesHold(folder, model);
                }
            }
            expectHolds(*store, model);
        }
        // The last connection to close folded the WAL into the save and removed it.
        EXPECT_FALSE(fs::exists(folder.save().string() + "-wal"));
        EXPECT_EQ(foreignSql(folder.save(), "PRAGMA integrity_check"), "ok");
        expectHolds(*openStore(folder.path()), model);
    }
}

TEST(WalRing, ALongRunOfWritesOverwritesTheRoomInsteadOfGrowingTheWal) {
    constexpr uintmax_t kFrameBytes = 24 + 4096;  // SQLite's page size for a new file
    constexpr uintmax_t kRoomBytes = 32 + sqlite::WalRing::kRoomFrames * kFrameBytes;
    struct Save {
        const char* name;
        bool reopened;  // a save that holds values already, its WAL empty at the start
    };
    for (const Save save : {Save{"new save", false}, Save{"reopened save", true}}) {
        SCOPED_TRACE(save.name);
        ScratchFolder folder;
        const fs::path wal = folder.save().string() + "-wal";
        if (save.reopened) {
            ASSERT_TRUE(openStore(folder.path())->setInt("chapter", 2));
        }
        auto store = openStore(folder.path());
        for (int i = 0; i < 800; ++i) {
            auto [key, value] = nthWrite(i);
            ASSERT_NO_FATAL_FAILURE(write(*store, key, value));
            // A WAL with no frame yet is given its room after its first one.
            if (save.reopened && i == 0) continue;
            ASSERT_EQ(fs::file_size(wal), kRoomBytes) << "after write " << i;
        }
    }
}

}  // namespace
}  // namespace engine
