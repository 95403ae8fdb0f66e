// The end of a chapter: the chapter-complete panel with its "2X" offer, and the ending.
#include <gtest/gtest.h>

#include "game_flows/game_session.h"

namespace game_flows {
namespace {

// Starts `chapter` at the line before its end and taps once the line is typed.
Session finishChapter(const SaveFolder& save, int chapter, const std::string& then) {
    // Starts one line before the end, so a single tap finishes the chapter. The helper's own dump
    // is dumps[0]; those in then follow from dumps[1].
    int end = endLine("English", chapter);
    return play(save, "wait 6\ntap\nwait 1\ndump\n" + then,
                {{"--chapter", std::to_string(chapter), "--line", std::to_string(end - 1)}, {}});
}

TEST(ChapterEndFlow, TheDoubleGemsVideoOnThePanelGivesTenGemsInAll) {
    SaveFolder save;
    Session s = finishChapter(save, 2, R"(click On2XCoinsGemsButtonClicked
dump
click ShowRewardedVideoAd
wait 5.5
click CloseAd
frames 3
dump
click HomeClicked
wait 0.5
dump
)");
    ASSERT_EQ(s.exitCode, 0) << s.errors;
    ASSERT_EQ(s.dumps.size(), 4u);

    const Json& panel = s.dumps[0];
    EXPECT_EQ(panel["state"], 11);
    // Finishing chapter 2 has already moved the saved place to the start of chapter 3, before the
    // panel is left.
    EXPECT_EQ(panel["store"]["CurrentSavedLevel"], 3);
    EXPECT_EQ(panel["store"]["CurrentLineNumber"], 0);
    EXPECT_EQ(panel["store"]["lineBreakCount"], 0);
    // Still the default balance: finishing this chapter pays nothing by itself, and the video then
    // adds 10, giving 25.
    EXPECT_EQ(panel["store"]["Total_Gems"], 15);
    std::vector<std::string> events = panel["events"];
    EXPECT_EQ(countOf(events, "chapter_completed_2"), 1);
    EXPECT_EQ(countOf(events, "Level_Unlocked_3"), 1);
    EXPECT_TRUE(anyVisibleUnder(panel, "rewardedButton"));

    EXPECT_TRUE(anyVisibleUnder(s.dumps[1], "rewardedPopup"));

    // The offer can be taken once: its button is gone after the reward.
    const Json& rewarded = s.dumps[2];
    EXPECT_EQ(rewarded["store"]["Total_Gems"], 25);
    EXPECT_FALSE(anyVisibleUnder(rewarded, "rewardedPopup"));
    EXPECT_FALSE(anyVisibleUnder(rewarded, "rewardedButton"));

    EXPECT_EQ(s.dumps[3]["state"], 1);
}

TEST(ChapterEndFlow, FinishingTheLastChapterRewardsOnceAndTheEndingLeadsHome) {
    SaveFolder save;
    const std::string ending = dataText("Text/English/Ending.txt");
    const int end = endLine("English", 9);
    // The ending needs time to type: the dump after 12 s must hold the full text, and 4 s later
    // the game must be back at chapter selection, state 1.
    Session first = finishChapter(save, 9, "wait 12\ndump\nwait 4\ndump\n");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(first.dumps.size(), 3u);

    const Json& shown = first.dumps[0];
    EXPECT_EQ(shown["state"], 6);
    // The default 15 plus 4 for finishing the game.
    EXPECT_EQ(shown["store"]["Total_Gems"], 19);
    EXPECT_EQ(shown["store"]["IsGameCompleted"], "True");
    EXPECT_EQ(shown["store"]["CurrentSavedLevel"], 9);  // left as the warp saved them
    EXPECT_EQ(shown["store"]["CurrentLineNumber"], end - 1);
    std::vector<std::string> events = shown["events"];
    EXPECT_EQ(countOf(events, "chapter_completed_9"), 1);
    EXPECT_EQ(countOf(events, "GameCompleted"), 1);
    // Chapter 9 is the last, so there is none left to unlock.
    for (const std::string& e : events) EXPECT_FALSE(e.starts_with("Level_Unlocked_")) << e;

    EXPECT_EQ(textAt(first.dumps[1], "EndPanel/veil/typingText"), ending);  // typed in time
    EXPECT_EQ(first.dumps[2]["state"], 1);

    // Same save folder, where IsGameCompleted is already True: the ending shows again but the
    // balance stays 19, not 23.
    Session again = finishChapter(save, 9, "");
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    ASSERT_EQ(again.dumps.size(), 1u);
    EXPECT_EQ(again.dumps[0]["state"], 6);
    EXPECT_EQ(again.dumps[0]["store"]["Total_Gems"], 19);
}

}  // namespace
}  // namespace game_flows
