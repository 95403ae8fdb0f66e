// Files of the game that are not what they should be: special files in their place, a save of
// another shape, values at the top of their range. The game starts, plays on and says why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "game_flows/game_session.h"

namespace game_flows {
namespace {

namespace fs = std::filesystem;

// Seeded so that a run starts with consent given and a name set, past those two screens.
const std::map<std::string, Json> kReturning = {
    {"GDRPEnable", 1}, {"IsPlayerNameSet", "True"}, {"Player_Name", "Mia"}};
const std::string kToChapterSelection = "wait 1.1\nclick SkipBtnCallBack\nwait 0.5\n";

// The game's scripts copied beside the save, for a test to spoil.
fs::path ownScripts(const SaveFolder& save) {
    fs::path scripts = save.path() / "scripts";
    // A copy keeps the shared assets intact while a test replaces files; recursive brings the
    // language folders along.
    fs::copy(gameData() / "Scripts", scripts, fs::copy_options::recursive);
    return scripts;
}

TEST(HostileFiles, AFifoInPlaceOfAFileOfOursIsRefusedAndNothingWaitsForIt) {
    struct Case {
        std::string what;
        std::string fifo;  // below the save folder
        std::string logLine;
    };
    for (const Case& c : {
             Case{"the analytics file", "analytics.jsonl",
                  "analytics.jsonl: not a regular file but a FIFO; events are not recorded"},
             Case{"a chapter script", "scripts/English/Dialogue1.txt",
                  "Dialogue1.txt (not a regular file but a FIFO); the chapter is not loaded"},
         }) {
        SCOPED_TRACE(c.what);
        SaveFolder save;
        save.seed(kReturning);
        fs::path scripts = ownScripts(save);
        // mkfifo fails on a path that exists, so the copied script has to go first. The analytics
        // file is not there yet, and removing nothing is no error.
        fs::remove(save.path() / c.fifo);
        ASSERT_EQ(mkfifo((save.path() / c.fifo).c_str(), 0644), 0);
        Session s =
            play(save, kToChapterSelection + "click LevelSelectionBtnCallBack:1\nwait 1\ndump\n",
                 {{"--scripts", scripts.string()}, {}});
        // Opening a FIFO to read normally blocks until a writer comes, and none does here. A game
        // that waited would be killed by play and give -1 instead of 0.
        ASSERT_EQ(s.exitCode, 0) << s.errors;
        EXPECT_TRUE(s.logged(c.logLine)) << c.logLine;
        ASSERT_EQ(s.dumps.size(), 1u);
        EXPECT_EQ(s.dumps[0]["state"], c.fifo.starts_with("scripts") ? 1 : 3);
    }
}

TEST(HostileFiles, AGemBalanceAtTheTopOfItsRangeNeverWraps) {
    struct Case {
        std::string reward;
        std::vector<std::string> flags;
        std::string commands;
    };
    const int end2 = endLine("English", 2), end9 = endLine("English", 9);
    for (const Case& c : {
             Case{"a rewarded video at chapter selection",
                  {},
                  kToChapterSelection +
                      "click ShowRewardedPopup\nclick ShowRewarded\nwait 5.5\nclick CloseAd\n"
                      "frames 3\ndump\n"},
             Case{"the double gems of a chapter's end",
                  {"--chapter", "2", "--line", std::to_string(end2 - 1)},
                  "wait 6\ntap\nwait 1\nclick On2XCoinsGemsButtonClicked\n"
                  "click ShowRewardedVideoAd\nwait 5.5\nclick CloseAd\nframes 3\ndump\n"},
             Case{"the last chapter's end",
                  {"--chapter", "9", "--line", std::to_string(end9 - 1)},
                  "wait 6\ntap\nwait 1\ndump\n"},
         }) {
        SCOPED_TRACE(c.reward);
        SaveFolder save;
        std::map<std::string, Json> seeded = kReturning;
        // Two below 2147483647, the largest signed 32-bit value: a reward of 3 or more would
        // overflow a plain addition, so the balance has to stop at the top.
        seeded["Total_Gems"] = 2147483645;
        save.seed(seeded);
        Session s = play(save, c.commands, {c.flags, {}});
        ASSERT_EQ(s.exitCode, 0) << s.errors;
        ASSERT_EQ(s.dumps.size(), 1u);
        EXPECT_EQ(s.dumps[0]["store"]["Total_Gems"], 2147483647);
        // The balance alone could not tell a capped reward from one of exactly 2, so the log line
        // must also report that the top was reached.
        EXPECT_TRUE(s.logged("PersistentData: Total_Gems is at its top (2147483647)"));
    }
}

}  // namespace
}  // namespace game_flows
