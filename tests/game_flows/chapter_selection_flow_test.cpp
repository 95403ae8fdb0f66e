// Chapter selection: languages, replays, the rewarded offer, leaving, and the sound switch.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_flows/game_session.h"

namespace game_flows {
namespace {

// Consent given and name set, so the game goes past both questions and the commands below can
// reach chapter selection directly.
const std::map<std::string, Json> kReturning = {
    {"GDRPEnable", 1}, {"IsPlayerNameSet", "True"}, {"Player_Name", "Mia"}};
const std::string kToChapterSelection = "wait 1.1\nclick SkipBtnCallBack\nwait 0.5\n";

// insert leaves keys that are already there, so a value in more wins over kReturning: a
// Player_Name of Kara stays Kara and does not become Mia.
std::map<std::string, Json> returningWith(std::map<std::string, Json> more) {
    more.insert(kReturning.begin(), kReturning.end());
    return more;
}

// The text of the first line a chapter shows: its first speech, thought or narration.
std::string firstSpokenLine(const std::string& language, int chapter) {
    for (const std::string& line :
         dataLines("Scripts/" + language + "/Dialogue" + std::to_string(chapter) + ".txt")) {
        // Split at each semicolon, with the part after the last one added below, so four
        // separators make five fields even if the last is empty. Lines with another count are
        // passed over; the second field is the spoken text.
        std::vector<std::string> fields;
        size_t from = 0;
        for (size_t at; (at = line.find(';', from)) != std::string::npos; from = at + 1)
            fields.push_back(line.substr(from, at - from));
        fields.push_back(line.substr(from));
        if (fields.size() == 5) return fields[1];
    }
    // A chapter without such a line gives an empty string.
    return {};
}

TEST(ChapterSelectionFlow, FrenchTitlesShowOnDoneAndTheNextChapterIsPlayedInFrench) {
    // Shipped files: a build without them is a packaging fault, not a test to leave out.
    for (const char* shipped : {"Text/French/Titles.txt", "Scripts/French/Dialogue1.txt"})
        ASSERT_TRUE(std::filesystem::is_regular_file(gameData() / shipped)) << shipped;
    // Read from the data files rather than written out here, so the test holds when the titles are
    // reworded. front() needs at least one line in each file.
    const std::string englishTitle = dataLines("Text/English/Titles.txt").front();
    const std::string frenchTitle = dataLines("Text/French/Titles.txt").front();

    SaveFolder save;
    save.seed(returningWith({{"Player_Name", "Kara"}}));  // the script's words as written
    // The three dumps stand before Done, after it, and in the opened chapter.
    Session s = play(save, kToChapterSelection + R"(click LocalizationBtnCallBack
click SetLanguage:French
dump
click LocalizationDoneBtnCallBack
wait 0.4
dump
click LevelSelectionBtnCallBack:1
wait 1
dump
)");
    ASSERT_EQ(s.exitCode, 0) << s.errors;
    ASSERT_EQ(s.dumps.size(), 3u);

    const Json& picked = s.dumps[0];
    EXPECT_EQ(picked["store"]["CurrentLanguage"], "French");
    EXPECT_EQ(pictureAt(picked, "localizationBtn_Image"), "UI/Flag_French");
    EXPECT_EQ(pictureAt(picked, "localization_Image_French"), "UI/Flag_French");
    EXPECT_EQ(pictureAt(picked, "localization_Image_English"), "UI/LangOff");
    EXPECT_EQ(textAt(picked, "chapters_English1"), englishTitle);  // until done

    const Json& done = s.dumps[1];
    EXPECT_EQ(textAt(done, "chapters_French1"), frenchTitle);
    // No text under the English name any more: the list was replaced, not added to.
    EXPECT_FALSE(textAt(done, "chapters_English1"));
    EXPECT_FALSE(anyVisibleUnder(done, "localizationPanel"));
    EXPECT_TRUE(shows(done, "Jouer"));  // the screen's own words follow

    EXPECT_EQ(s.dumps[2]["state"], 3);
    // Compared with the script file itself; the title alone would not prove that the French
    // dialogue was loaded.
    EXPECT_EQ(s.dumps[2]["story"]["dialogue"], firstSpokenLine("French", 1));
}

TEST(ChapterSelectionFlow, AReplayTakesTwoGemsAndWithTooFewOrNoChapterNothingHappens) {
    struct Case {
        int gems;
        int gemsAfter;
        bool starts;
        bool scriptMissing = false;
    };
    // A replay costs 2: 15 becomes 13, while 1 is too few and stays 1. In the last case the gems
    // are there but the script is not, so all 15 must remain.
    for (const Case& c : {Case{15, 13, true}, Case{1, 1, false}, Case{15, 15, false, true}}) {
        SCOPED_TRACE(std::to_string(c.gems) + " gems" + (c.scriptMissing ? ", no script" : ""));
        SaveFolder save;
        // Saved level 3 puts chapter 2 behind the player, so it can be replayed. The 7 is a mark:
        // it must become 0 when the replay starts and stay 7 when it does not.
        save.seed(returningWith(
            {{"CurrentSavedLevel", 3}, {"Total_Gems", c.gems}, {"lineBreakCount", 7}}));
        Options options;
        if (c.scriptMissing) {
            // Scripts of every chapter but the second.
            std::filesystem::path scripts = save.path() / "scripts";
            // The copy sits in this test's save folder, so removing a script does not touch the
            // shared game data.
            std::filesystem::copy(gameData() / "Scripts", scripts,
                                  std::filesystem::copy_options::recursive);
            std::filesystem::remove(scripts / "English/Dialogue2.txt");
            options.flags = {"--scripts", scripts.string()};
        }
        Session s = play(save,
                         kToChapterSelection +
                             "click RefreshBtnCallBack:2\nclick RefreshYesBtnCallBack\n"
                             "wait 1\ndump\n",
                         options);
        ASSERT_EQ(s.exitCode, 0) << s.errors;
        ASSERT_EQ(s.dumps.size(), 1u);
        const Json& d = s.dumps[0];
        EXPECT_EQ(d["store"]["Total_Gems"], c.gemsAfter);
        EXPECT_EQ(d["state"], c.starts ? 3 : 1);
        EXPECT_EQ(d["store"]["lineBreakCount"], c.starts ? 0 : 7);
        EXPECT_EQ(countOf(d["events"].get<std::vector<std::string>>(), "ChapterRestarted_2"),
                  c.starts ? 1 : 0);
        // Too few gems must not bring up this message; only the missing script does.
        EXPECT_EQ(shows(d, "This chapter cannot be opened."), c.scriptMissing);
        if (c.starts) {
            EXPECT_EQ(d["story"]["chapter"], 2);
            EXPECT_EQ(d["story"]["lineBreakCount"], 0) << "the replay's breaks count from 0";
        } else {
            EXPECT_TRUE(anyVisibleUnder(d, "refreshPanel"));  // the question stays open
        }
    }
}

TEST(ChapterSelectionFlow, ARewardedVideoWatchedToTheEndGivesFourGemsAndClosesTheOffer) {
    SaveFolder save;
    save.seed(kReturning);
    Session s = play(save, kToChapterSelection + R"(click ShowRewardedPopup
dump
click ShowRewarded
wait 5.5
click CloseAd
frames 3
dump
)");
    ASSERT_EQ(s.exitCode, 0) << s.errors;
    ASSERT_EQ(s.dumps.size(), 2u);
    EXPECT_TRUE(anyVisibleUnder(s.dumps[0], "RewardedPanel"));
    // The seeded save has no balance, so it starts at the default 15, and the video adds 4.
    EXPECT_EQ(s.dumps[1]["store"]["Total_Gems"], 19);
    EXPECT_FALSE(anyVisibleUnder(s.dumps[1], "RewardedPanel"));
    EXPECT_EQ(s.dumps[1]["state"], 1);
}

TEST(ChapterSelectionFlow, TheBackKeyAsksBeforeLeavingAndLeavingKeepsEverythingWritten) {
    SaveFolder save;
    save.seed(kReturning);
    // The wait of 0.3 s lets the popup close, so the second back asks again. The last dump comes
    // after leaving and must not be carried out, hence two dumps from three commands.
    Session s = play(save, kToChapterSelection + R"(back
dump
click ExitNoBtnCallBack
wait 0.3
dump
back
click ExitYesBtnCallBack
dump
)");
    EXPECT_EQ(s.exitCode, 0) << s.errors;
    ASSERT_EQ(s.dumps.size(), 2u);  // nothing after leaving
    EXPECT_TRUE(anyVisibleUnder(s.dumps[0], "exitPanel"));
    EXPECT_FALSE(anyVisibleUnder(s.dumps[1], "exitPanel"));

    std::vector<std::string> events = save.analytics();  // every line a whole record
    EXPECT_EQ(countOf(events, "Synopsis"), 1);
    EXPECT_EQ(countOf(events, "Home"), 1);
    EXPECT_EQ(save.store().at("IsFirstPlay"), "False");
}

TEST(ChapterSelectionFlow, TheBackKeyActsOnlyOnWhatThePlayerSeesOnTop) {
    struct Case {
        std::string over;
        std::string commands;  // then back
        bool exitShows;
    };
    // In the first five cases back belongs to what lies on top, so the exit question must not
    // appear. In the last, 5 frames after No, the exit popup is still closing; back must bring it
    // up again.
    for (const Case& c : {
             Case{"the language popup", "click LocalizationBtnCallBack\n", false},
             Case{"the replay question", "click RefreshBtnCallBack:2\n", false},
             Case{"name entry", "click SetNameBtnCallBack\nframes 2\n", false},
             Case{"consent withdrawal", "click WithdrawBtnCallBack\nframes 2\n", false},
             Case{"a rewarded video", "click ShowRewardedPopup\nclick ShowRewarded\nframes 3\n",
                  false},
             Case{"the exit popup as it closes", "back\nclick ExitNoBtnCallBack\nframes 5\n", true},
         }) {
        SCOPED_TRACE(c.over);
        SaveFolder save;
        save.seed(returningWith({{"CurrentSavedLevel", 3}}));
        // The half second lets a closing popup finish, so an exitPanel still visible after it was
        // really opened again.
        Session s = play(save, kToChapterSelection + c.commands + "back\nwait 0.5\ndump\n");
        ASSERT_EQ(s.exitCode, 0) << s.errors;
        ASSERT_EQ(s.dumps.size(), 1u);
        EXPECT_EQ(anyVisibleUnder(s.dumps[0], "exitPanel"), c.exitShows);
    }
}

TEST(ChapterSelectionFlow, TheSoundSwitchIsKeptAcrossARestart) {
    SaveFolder save;
    save.seed(kReturning);
    Session first = play(save, kToChapterSelection + "click SoundBtnCallBack\ndump\n");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(first.dumps.size(), 1u);
    EXPECT_EQ(first.dumps[0]["store"]["IsSoundOn"], "False");
    EXPECT_EQ(pictureAt(first.dumps[0], "soundBtnImage"), "UI/SoundOff");
    EXPECT_EQ(first.dumps[0]["audio"]["muted"], true);

    // The first dump comes before the sound switch is clicked, so it shows what was read from the
    // save; the click then turns sound back on, changing picture, mute and stored value together.
    Session again = play(save, kToChapterSelection + "dump\nclick SoundBtnCallBack\ndump\n");
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    ASSERT_EQ(again.dumps.size(), 2u);
    EXPECT_EQ(pictureAt(again.dumps[0], "soundBtnImage"), "UI/SoundOff");
    EXPECT_EQ(again.dumps[0]["audio"]["muted"], true);
    EXPECT_EQ(pictureAt(again.dumps[1], "soundBtnImage"), "UI/SoundOn");
    EXPECT_EQ(again.dumps[1]["audio"]["muted"], false);
    EXPECT_EQ(again.dumps[1]["store"]["IsSoundOn"], "True");
}

}  // namespace
}  // namespace game_flows
