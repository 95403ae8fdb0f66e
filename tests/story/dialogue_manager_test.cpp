/*
 * Plays scripts through the dialogue player and checks the text shown, the position kept in
 * lineNum, the saves, the breaks and the log. Starting a chapter already plays up to its first
 * spoken line, including stage lines before it, and a tap then plays on until something has to
 * wait. Since lineNum points past the line on screen, a save holds lineNum - 1. Saved positions,
 * names and counters are put in the store before start, because the player takes them from there.
 */
#include <gtest/gtest.h>

#include "platform/store/key_value_store.h"
#include "story/dialogue_parser.h"
#include "story/game_play_panel.h"
#include "story_game.h"

namespace {

using lovelines::GameState;
using story_testing::kFixtures;
using story_testing::StoryGame;

const std::string kScreen = "Canvas/GamePlayPanel/";

TEST(StoryPlayer, StageLinesChainWithoutATapAndBackKeySavesTheLineOnScreen) {
    StoryGame g;
    g.start(kFixtures + "chain", 1);
    // BG;1 / Sound;OneShot;2 / Alex;Hi: the start plays all three.
    EXPECT_EQ(g.player().characterName, "Alex");
    EXPECT_EQ(g.player().lineNum, 3);
    g.finishTyping();
    EXPECT_EQ(g.shownText(), "Hi");
    engine::Object* gems = g.t.scene.find(kScreen + "gemsText");
    EXPECT_EQ(gems->get<engine::Text>()->text, "15");
    EXPECT_TRUE(gems->activeSelf());

    // AutoJump;6 plays line 6 in the same tap; the next tap plays line 7.
    g.tapAndType();
    EXPECT_FALSE(gems->activeSelf()) << "a tap hides the gem counter";
    EXPECT_EQ(g.player().dialogue, "Landed");
    EXPECT_EQ(g.player().lineNum, 7);
    g.tapAndType();
    EXPECT_EQ(g.player().lineNum, 8);

    g.back();
    // lineNum is 8 and the line on screen is 7, so a resumed chapter shows again the line the
    // player left.
    EXPECT_EQ(g.data().CurrentLineNumber(), 7);
    EXPECT_EQ(g.data().CurrentSavedLevel(), 1);
    EXPECT_EQ(g.analytics.events().back(), "Chapter_1_Pause");
    // Going back puts chapter selection on the stack a second time instead of taking the story
    // screen off.
    EXPECT_EQ(g.stack(), (std::vector{GameState::LevelSelection, GameState::GameplayScreen,
                                      GameState::LevelSelection}));
}

TEST(StoryPlayer, TapsWhileTypingAreIgnored) {
    StoryGame g;
    g.start(kFixtures + "chain", 1, 6);
    g.finishTyping();
    g.tap();  // line 7, a long one
    ASSERT_TRUE(g.player().isTyping);
    std::string partly = g.shownText();
    g.tap();
    EXPECT_EQ(g.player().lineNum, 8) << "the tap while typing played nothing";
    EXPECT_NE(g.shownText(), partly) << "typing went on";
    g.finishTyping();
    EXPECT_EQ(g.shownText(), g.player().dialogue);
    g.tap();
    EXPECT_EQ(g.player().lineNum, 9) << "once typed, a tap is taken";
}

struct ResumeCase {
    int savedLevel;
    int savedLine;
    std::string firstDialogue;
    bool resumeEvent;
    bool logsFallback;
};

class StoryResume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(StoryResume, StartsAtTheSavedLineOnlyForTheSavedChapter) {
    const ResumeCase& c = GetParam();
    StoryGame g;
    ASSERT_TRUE(g.t.store.setInt("CurrentSavedLevel", c.savedLevel));
    ASSERT_TRUE(g.t.store.setInt("CurrentLineNumber", c.savedLine));
    g.start(kFixtures + "chain", 1);
    EXPECT_EQ(g.player().dialogue, c.firstDialogue);
    auto events = g.analytics.events();
    // Counted rather than searched for, so that an event sent twice fails too.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Chapter_1_Resume"), c.resumeEvent ? 1 : 0);
    EXPECT_EQ(g.logged("is not in chapter 1"), c.logsFallback);
}

// A save in chapter 2 is passed over without a resume event. Lines -3 and 500 are outside the
// chapter: the story begins at its first line and the log says so, but the event is still sent
// because the chapter matches.
INSTANTIATE_TEST_SUITE_P(Cases, StoryResume,
                         ::testing::Values(ResumeCase{1, 6, "Landed", true, false},
                                           ResumeCase{2, 6, "Hi", false, false},
                                           ResumeCase{1, -3, "Hi", true, true},
                                           ResumeCase{1, 500, "Hi", true, true}));

TEST(StoryPlayer, HomeButtonSavesAndTheSameChapterResumesThere) {
    StoryGame g;
    g.start(kFixtures + "chain", 1);
    g.finishTyping();
    g.tapAndType();  // line 6 on screen
    g.click(kScreen + "pauseButton");
    EXPECT_EQ(g.t.scene.clock().timeScale(), 0);
    EXPECT_TRUE(g.player().pausePopup->activeSelf());
    g.click(kScreen + "pausePopup/window/homeButton");
    // The pause set the time scale to 0; if leaving did not set it back to 1, the next chapter
    // would stand still.
    EXPECT_EQ(g.t.scene.clock().timeScale(), 1);
    EXPECT_EQ(g.data().CurrentLineNumber(), 6);
    EXPECT_EQ(g.stack().back(), GameState::LevelSelection);
    // The test lets a frame pass before it expects the player object to be gone.
    g.t.frames(1);
    EXPECT_EQ(g.t.scene.findOfType<lovelines::DialogueManager>(), nullptr);

    g.click("Canvas/LevelSelectionPanel/Chapter1/playBtn1");
    g.t.frames(1);
    EXPECT_EQ(g.player().dialogue, "Landed");
    EXPECT_EQ(g.player().lineNum, 7);
}

TEST(StoryPlayer, PauseWindowStopsTypingUntilResumed) {
    StoryGame g;
    g.start(kFixtures + "chain", 1, 7);
    g.t.frames(3);
    g.click(kScreen + "pauseButton");
    std::string frozen = g.shownText();
    g.t.run(1.0);
    EXPECT_EQ(g.shownText(), frozen);
    g.click(kScreen + "pausePopup/window/resumeButton");
    EXPECT_FALSE(g.player().pausePopup->activeSelf());
    g.t.run(0.5);
    EXPECT_GT(g.shownText().size(), frozen.size());
}

TEST(StoryPlayer, AppPauseSavesThePosition) {
    StoryGame g;
    g.start(kFixtures + "chain", 1, 6);
    g.t.scene.appPause(true);
    EXPECT_EQ(g.data().CurrentLineNumber(), 6);
    EXPECT_EQ(g.data().CurrentSavedLevel(), 1);
}

TEST(StoryPlayer, PlayerNameStandsInForKaraCappedAsTheNameFieldIs) {
    std::string long30, long24;
    // One Ä is two bytes. The first 24 go to long24 and the other 6 to long30, which the next line
    // joins into 30 letters, or 60 bytes. A cap of 24 bytes would leave 12 letters instead of 24.
    for (int i = 0; i < 30; ++i) (i < 24 ? long24 : long30) += "\xC3\x84";  // Ä
    long30 = long24 + long30;
    struct Case {
        std::string stored, shown, logLine;
    };
    // The third name carries a line break, a tab and a byte that is never valid in UTF-8; all
    // three are dropped and Lena remains.
    for (const Case& c : {Case{"Lena", "Lena", ""},
                          Case{long30, long24, "has 30 characters; the first 24 are used"},
                          // An edited save: a name box of one line, no broken characters.
                          Case{"Le\nna\t\xFF", "Lena", "holds characters a name cannot show"}}) {
        const std::string& shown = c.shown;
        SCOPED_TRACE(shown);
        StoryGame g;
        ASSERT_TRUE(g.t.store.setString("Player_Name", c.stored));
        g.start(kFixtures + "speakers", 1);
        g.finishTyping();
        EXPECT_EQ(g.shownText(), shown + " smiles. " + shown + " waves.");
        EXPECT_EQ(g.player().nameBox->text, shown);
        // A plain name such as Lena must not cause any message about the stored name.
        EXPECT_EQ(g.logged("the stored Player_Name"), !c.logLine.empty());
        if (!c.logLine.empty()) {
            EXPECT_TRUE(g.logged("the stored Player_Name " + c.logLine));
        }
        g.tapAndType();
        EXPECT_EQ(g.player().nameBox->text, "") << "System shows no name";
        g.tapAndType();
        EXPECT_EQ(g.player().nameBox->text, "Ms. Finch");
        EXPECT_EQ(g.shownText(), "Welcome, " + shown + ".");
    }
}

TEST(StoryPlayer, BreakEveryThirtiethLineHoldsTheLineDueAndPlaysItWhenItEnds) {
    StoryGame g;
    ASSERT_TRUE(g.t.store.setInt("lineBreakCount", 2));
    g.start(kFixtures + "breaks", 1);
    EXPECT_EQ(g.player().lineBreakCount, 2);
    EXPECT_TRUE(g.logged("lineBreakCount 2"));
    // The start leaves lineNum at 1 and 28 taps bring it to 29, so the next tap reaches 30 and
    // with it the break.
    for (int i = 0; i < 28; ++i) g.tapAndType();
    ASSERT_EQ(g.player().lineNum, 29);
    engine::Object* breakScreen = g.t.scene.find(kScreen + "AdPopup");

    g.tap();  // reaches line 29, which waits for the break's end
    EXPECT_EQ(g.player().lineNum, 30);
    EXPECT_EQ(g.t.store.getInt("lineBreakCount", 0), 3);
    EXPECT_EQ(g.analytics.events().back(), "level_1_lb_3");
    EXPECT_TRUE(breakScreen->activeSelf());
    EXPECT_EQ(g.player().characterName, "L28") << "nothing is played under the break";
    // The two log lines come at different moments of the break: the first between about 1.0 s and
    // 1.6 s, the second with its end, by 3.1 s.
    g.t.run(1.0);
    g.tap();
    EXPECT_EQ(g.player().lineNum, 30) << "taps wait for the break";
    EXPECT_FALSE(g.logged("Ad is Showing.."));
    g.t.run(0.6);
    EXPECT_TRUE(g.logged("Ad is Showing.."));
    EXPECT_FALSE(g.logged("Ad Screen Disablesis Showing.."));
    g.t.run(1.5);
    EXPECT_TRUE(g.logged("Ad Screen Disablesis Showing.."));
    EXPECT_FALSE(breakScreen->activeSelf());
    EXPECT_EQ(g.player().characterName, "L29") << "the line held back is played without a tap";
    EXPECT_EQ(g.player().lineNum, 30);
    g.finishTyping();
    g.tapAndType();
    EXPECT_EQ(g.player().characterName, "L30");
    EXPECT_EQ(g.player().lineNum, 31);
    EXPECT_EQ(g.shownText(), "Thirty");

    // Lines 58 and 59 are backgrounds: one tap carries lineNum from 58 past 60, with no break.
    for (int i = 0; i < 27; ++i) g.tapAndType();
    // 31 + 27 = 58. The next tap passes 60 in the middle of a chain, where no break starts, so the
    // counter stays at 3.
    ASSERT_EQ(g.player().lineNum, 58);
    g.tap();
    EXPECT_EQ(g.player().characterName, "L60");
    EXPECT_EQ(g.player().lineNum, 61);
    EXPECT_FALSE(breakScreen->activeSelf());
    EXPECT_EQ(g.t.store.getInt("lineBreakCount", 0), 3);
}

TEST(StoryPlayer, ABreakCounterAtTheTopOfItsRangeStaysThere) {
    StoryGame g;
    // This is the largest 32-bit signed value: one more would overflow, which C++ leaves undefined
    // for signed numbers. The event carries the same number, so later breaks would share its name.
    ASSERT_TRUE(g.t.store.setInt("lineBreakCount", 2147483647));
    g.start(kFixtures + "breaks", 1, 28);
    g.finishTyping();
    g.tap();
    EXPECT_EQ(g.t.store.getInt("lineBreakCount", 0), 2147483647);
    EXPECT_EQ(g.analytics.events().back(), "level_1_lb_2147483647");
    EXPECT_TRUE(g.logged("lineBreakCount is at its top (2147483647); it stays there"));
    EXPECT_TRUE(g.t.scene.find(kScreen + "AdPopup")->activeSelf()) << "the break still comes";
}

struct BrokenCase {
    int chapter;
    std::string message;
    std::string shownAfterTheTap;
};

class BrokenLines : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLines, AreNamedAndTheStoryGoesOn) {
    const BrokenCase& c = GetParam();
    StoryGame g;
    g.start(kFixtures + "broken", c.chapter);
    g.finishTyping();
    g.tapAndType();
    EXPECT_TRUE(g.logged("English/Dialogue" + std::to_string(c.chapter) + ".txt:2: " + c.message))
        << c.message;
    EXPECT_EQ(g.shownText(), c.shownAfterTheTap) << "nothing of the broken line stays";
    EXPECT_EQ(g.player().nameBox->text, c.shownAfterTheTap.empty() ? "" : "B");
    // After a loop no line follows by itself: the box stays empty, and it takes another tap to
    // reach the line after.
    if (c.shownAfterTheTap.empty()) g.tapAndType();
    EXPECT_EQ(g.shownText(), "after");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLines,
    ::testing::Values(BrokenCase{1, "AutoJump needs a line number, not \"abc\"", "after"},
                      BrokenCase{2, "AutoJump to record -1, which does not exist", "after"},
                      BrokenCase{3, "AutoJump to record 3, which does not exist", "after"},
                      BrokenCase{4, "EndChapter needs a chapter number, not \"x\"", "after"},
                      BrokenCase{5, "these lines lead back to themselves", ""},
                      // The stage skips the item; the loop through it still ends.
                      BrokenCase{6, "Item;bogus: no phone item has that name", ""}));

TEST(WritersWarp, StartsTheChapterAtTheLineInTheLanguageGiven) {
    // The unknown language is stored as given, but the chapter does not open in it.
    for (std::string language : {"French", "Klingon"}) {
        StoryGame g;
        std::string scripts = g.t.privateFolder + "/scripts";
        story_testing::writeFile(scripts + "/French/Dialogue4.txt",
                                 "Alex;Un;1;L;Dialogue\nAlex;Deux;1;L;Dialogue\n");
        lovelines::design::StartOptions options;
        options.scriptsDir = scripts;
        options.lang = language;
        options.chapter = 4;
        // Lines count from 0, so this is "Deux".
        options.line = 1;
        lovelines::design::buildGame(g.t.scene, options);
        g.t.frames(2);
        EXPECT_EQ(g.t.store.getString("CurrentLanguage", ""), language);
        if (language == "French") {
            EXPECT_EQ(g.player().dialogue, "Deux");
            EXPECT_EQ(g.stack(),
                      (std::vector{GameState::LevelSelection, GameState::GameplayScreen}));
        } else {
            EXPECT_TRUE(g.logged("the stored language \"Klingon\" is none of"));
            EXPECT_EQ(g.stack(), std::vector{GameState::LevelSelection})
                << "chapter selection stays";
        }
    }
}

TEST(StoryPlayer, AHundredThousandStageLinesPlayInOneTapWithAFlatStack) {
    StoryGame g;
    std::string scripts = g.t.privateFolder + "/scripts";
    std::string script;
    // If one stage line played the next by a nested call, 100000 of them would be likely to
    // exhaust the stack, so the chain has to run as a loop. The start plays it all and then Alex's
    // line, which leaves lineNum at 100000 + 1.
    for (int i = 0; i < 100000; ++i) script += "BG;1\n";
    script += "Alex;At last;1;L;Dialogue\n";
    story_testing::writeFile(scripts + "/English/Dialogue1.txt", script);
    g.start(scripts, 1);
    EXPECT_EQ(g.player().characterName, "Alex");
    EXPECT_EQ(g.player().lineNum, 100001);
}

}  // namespace
