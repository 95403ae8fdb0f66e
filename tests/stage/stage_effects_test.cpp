/*
 * Plays script lines that act on the stage (phone items, backgrounds, sounds, animations, choices)
 * and checks the screen, the store, the log and the audio afterwards. The tests put the line under
 * test at a known record, start a StageGame on the script and tap into that record. The player's
 * lineNum is the index of the record after the one just taken, so playing record 1 leaves it at 2.
 * Stored values are set before start, which takes the language and the saved position from the
 * store.
 */
#include <gtest/gtest.h>

#include "stage_game.h"
#include "ui/motion/transitions.h"

namespace {

using stage_testing::StageGame;

// `line` is record 1, played by the first tap.
std::string around(const std::string& line) {
    // Record 0 gives the start something to type. Record 2 shows whether the story moved on:
    // dialogue "After" with lineNum 3 means that it was played.
    return "Alex;Before;1;L;Dialogue\n" + line + "\nSara;After;1;R;Dialogue\nEndChapter;1\n";
}

struct ItemCase {
    std::string item;
    std::string picture;  // the phone's picture afterwards
    bool turns;
    std::string logLine;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// its type. A failing row is then named by its script text instead of a dump of bytes.
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.item; }

class PhoneItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(PhoneItems, ShowThePictureOfTheTableUntilTheNextTap) {
    const ItemCase& c = GetParam();
    StageGame g;
    g.start(around("Item;" + c.item));
    g.finishTyping();
    g.tap();
    engine::Object& phone = *g.panel().mobile;
    EXPECT_TRUE(phone.activeSelf());
    EXPECT_EQ(phone.get<engine::Image>()->picture, c.picture);
    EXPECT_EQ(phone.get<lovelines::TransitionRotate>()->isRunning_, c.turns);
    EXPECT_TRUE(c.logLine.empty() || g.logged(c.logLine)) << c.logLine;
    EXPECT_FALSE(g.boxShown());
    EXPECT_EQ(g.shownFigure(), -1);
    EXPECT_EQ(g.player().lineNum, 2) << "an item waits for a tap";
    g.t.run(1);
    EXPECT_EQ(phone.localRotation.z, 0) << "upright in the end";
    g.tap();
    EXPECT_FALSE(phone.activeSelf());
    EXPECT_EQ(g.player().dialogue, "After");
}

// MobileSms9 leads to picture 1 and MobileSms12 to picture 4, both 8 less than the number in the
// item, while a bare 11 is the picture's own name. The pictures named here have to be in
// kPhoneScreens, which decides what the test's data folder holds.
INSTANTIATE_TEST_SUITE_P(
    Table, PhoneItems,
    ::testing::Values(ItemCase{"MobileCall", "MobileScreen/MobileCall", true, ""},
                      ItemCase{"MobileMessenger", "MobileScreen/MobileMessenger", true, ""},
                      ItemCase{"MobileText", "MobileScreen/MobileText", false, ""},
                      ItemCase{"MobileSmsAlex3", "MobileScreen/MobileSmsAlex3", false, ""},
                      ItemCase{"MobileSms9", "MobileScreen/1", false, ""},
                      ItemCase{"MobileSms12", "MobileScreen/4", false, ""},
                      ItemCase{"11", "MobileScreen/11", false, ""}));

struct FaultCase {
    std::string line;
    std::string logLine;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.line; }

class RunTimeFaults : public ::testing::TestWithParam<FaultCase> {};

// After a phone screen, so a fault that left the phone up would show the old screen again.
TEST_P(RunTimeFaults, AreNamedWithTheirFileAndLineAndTheStoryGoesOnAtTheNextLine) {
    const FaultCase& c = GetParam();
    StageGame g;
    g.start("Item;MobileText\n" + c.line + "\nSara;After;1;R;Dialogue\nEndChapter;1\n");
    g.tap();
    EXPECT_TRUE(g.logged("English/Dialogue1.txt:2: " + c.logLine)) << c.logLine;
    EXPECT_FALSE(g.panel().mobile->activeSelf());
    EXPECT_FALSE(g.panel().optionsPopup->activeSelf());
    EXPECT_FALSE(g.player().playerTalking);
    // One tap took records 1 and 2: the faulty line is passed over and After follows without
    // waiting.
    EXPECT_EQ(g.player().lineNum, 3);
    g.finishTyping();
    EXPECT_TRUE(g.boxShown());
    EXPECT_EQ(g.player().dialogueBox->text, "After");
    EXPECT_EQ(g.player().nameBox->text, "Sara");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RunTimeFaults,
    ::testing::Values(FaultCase{"Item;14", "Item;14: there is no picture MobileScreen/14"},
                      FaultCase{"Item;Pager", "Item;Pager: no phone item has that name"},
                      FaultCase{"Animation;Foo", "Animation;Foo is none of"},
                      FaultCase{"Options", "the choice set has no entries"},
                      FaultCase{"AutoJump;99", "AutoJump to record 99, which does not exist"},
                      FaultCase{"EndChapter;x", "EndChapter needs a chapter number, not \"x\""}));

struct BreakCase {
    std::string line;   // record 29, reached by the tap that makes the break
    std::string shown;  // what it shows, on the story screen
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.line; }

class LineAtABreak : public ::testing::TestWithParam<BreakCase> {};

// Names that match none of the first three yield the clock, so a row that watches another object
// needs its own line here.
engine::Object& stageObject(lovelines::GamePlayPanel& stage, std::string_view name) {
    if (name == "Sara") return *stage.characters[3];
    if (name == "optionsPopup") return *stage.optionsPopup;
    if (name == "mobile") return *stage.mobile;
    return *stage.clockAnimation;
}

TEST_P(LineAtABreak, IsPlayedWhenTheBreakEndsAndNotUnderIt) {
    const BreakCase& c = GetParam();
    StageGame g;
    std::string script;
    // Fillers take records 0 to 28, which puts the line under test at 29. Starting at 28 leaves
    // lineNum at 29, and the tap that takes record 29 brings it to 30, where a break is due.
    for (int i = 0; i < 29; ++i) script += "Alex;Line " + std::to_string(i) + ";1;L;Dialogue\n";
    script += c.line + "\nSara;After;1;R;Dialogue\nEndChapter;1\n";
    g.start(script, 1, 28);
    g.finishTyping();
    g.tap();
    engine::Object& shown = stageObject(g.panel(), c.shown);
    engine::Object& breakScreen = *g.panel().AdPopup;
    EXPECT_TRUE(breakScreen.activeSelf());
    EXPECT_EQ(g.analytics.events().back(), "level_1_lb_1");
    // Stops just short of the break's 3 seconds; the 0.2 further down goes past its end, at 3.1.
    g.t.run(2.9);
    EXPECT_FALSE(shown.activeSelf()) << "nothing of the line is under the break";
    EXPECT_EQ(g.player().dialogueBox->text, "Line 28") << "the line before stays";
    g.t.scene.appPause(true);
    // The held line has already moved lineNum to 30, so the save is one less. It is still 29 once
    // the line has been played.
    EXPECT_EQ(g.data().CurrentLineNumber(), 29) << "a save resumes on the line not yet seen";

    g.t.run(0.2);
    EXPECT_FALSE(breakScreen.activeSelf());
    EXPECT_TRUE(g.logged("Ad Screen Disablesis Showing.."));
    EXPECT_TRUE(shown.activeSelf()) << "played without a tap";
    EXPECT_EQ(g.player().lineNum, 30);
    g.t.scene.appPause(true);
    EXPECT_EQ(g.data().CurrentLineNumber(), 29);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LineAtABreak,
    ::testing::Values(BreakCase{"Sara;A gull landed.;1;R;Dialogue", "Sara"},
                      BreakCase{"Options;Stay:line,30;Go:line,30", "optionsPopup"},
                      BreakCase{"Item;MobileCall", "mobile"},
                      BreakCase{"Animation;ClockAnimation;Two hours", "clockAnimation"}));

struct ChainCase {
    std::string line;
    std::string background;
    int32_t storedBackground;
    std::vector<std::string> effects;
    std::string logLine;
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.line; }

class ChainedEffects : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainedEffects, PlayAndTheNextLineFollowsInTheSameTap) {
    const ChainCase& c = GetParam();
    StageGame g;
    g.start(around(c.line));
    g.finishTyping();
    g.tap();
    EXPECT_EQ(g.player().dialogue, "After");
    EXPECT_EQ(g.player().lineNum, 3);
    EXPECT_EQ(g.panel().bg->picture, c.background);
    EXPECT_EQ(g.t.store.getInt("CurrentBGIndex", -1), c.storedBackground);
    EXPECT_EQ(g.channel("effects").played, c.effects);
    EXPECT_TRUE(c.logLine.empty() || g.logged(c.logLine)) << c.logLine;
}

// BG;99 has to leave both the picture and the stored index at 4, otherwise a resumed chapter would
// ask for a picture that is missing. Effects 0 and 13 sit just outside the range 1 to 12.
// Sound;BGM;3 puts nothing on the effects channel.
INSTANTIATE_TEST_SUITE_P(
    Lines, ChainedEffects,
    ::testing::Values(
        ChainCase{"BG;7", "Bg/7", 7, {}, ""},
        ChainCase{"BG;99", "Bg/4", 4, {}, "Dialogue1.txt:2: BG;99: there is no picture Bg/99"},
        ChainCase{"Sound;OneShot;3", "Bg/4", 4, {"Audio/Sfx/3"}, ""},
        ChainCase{"Sound;BGM;3", "Bg/4", 4, {}, ""},
        ChainCase{"Sound;OneShot;0", "Bg/4", 4, {}, "Sound;OneShot;0: there is no such effect"},
        ChainCase{"Sound;OneShot;13", "Bg/4", 4, {}, "(the effects are 1 to 12)"}));

struct StartCase {
    int savedChapter;
    std::string background;
    int32_t stored;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << "saved chapter " << c.savedChapter; }

class ChapterStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(ChapterStart, PlaysTheMusicAndShowsTheStartOrTheSavedBackground) {
    const StartCase& c = GetParam();
    StageGame g;
    ASSERT_TRUE(g.t.store.setInt("CurrentSavedLevel", c.savedChapter));
    ASSERT_TRUE(g.t.store.setInt("CurrentBGIndex", 5));
    // No line is given, so the saved chapter stored above decides. A save in chapter 2 does not
    // count for chapter 8, which opens on background 22 and overwrites the stored 5; a save in
    // chapter 8 keeps the 5.
    g.start("Alex;Hi;1;L;Dialogue\n", 8);
    EXPECT_EQ(g.panel().bg->picture, c.background);
    EXPECT_EQ(g.t.store.getInt("CurrentBGIndex", -1), c.stored);
    EXPECT_EQ(g.channel("music").clip, "Audio/Music/Chapter8");
    EXPECT_TRUE(g.channel("music").loop);
}

INSTANTIATE_TEST_SUITE_P(Saved, ChapterStart,
                         ::testing::Values(StartCase{2, "Bg/22", 22}, StartCase{8, "Bg/5", 5}));

// The stored dress counts from 0 and the pictures from 1, so SaraDress 2 is Dress3. The picture is
// set to Dress1 by hand first, to show that the call puts the stored one back. BG;7 is not played,
// as nothing taps, and the background stays at 4.
TEST(ChapterStart, AnotherNumberOnlyPutsTheStoredDressesBackOn) {
    StageGame g;
    ASSERT_TRUE(g.t.store.setInt("SaraDress", 2));
    g.start(around("BG;7"));
    g.panel().sara->picture = "Characters/Sara/Dress1";
    std::vector<std::string> music = g.channel("music").played;
    g.panel().PlaySound(10);
    EXPECT_EQ(g.panel().sara->picture, "Characters/Sara/Dress3");
    EXPECT_EQ(g.panel().bg->picture, "Bg/4");
    EXPECT_EQ(g.channel("music").played, music);
}

struct AnimationCase {
    std::string line;
    std::string shown;  // the object that covers the stage
    std::string clockText;
};
void PrintTo(const AnimationCase& c, std::ostream* os) { *os << c.line; }

class TimedAnimations : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(TimedAnimations, HoldTapsForTwoAndAHalfSecondsOfGameTimeThenPlayOn) {
    const AnimationCase& c = GetParam();
    StageGame g;
    g.start(around(c.line));
    g.finishTyping();
    g.tap();
    engine::Object& shown = *g.panel().object().find(c.shown);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_TRUE(g.player().isAnimationPlaying);
    EXPECT_FALSE(g.boxShown());
    EXPECT_EQ(g.shownFigure(), -1);
    if (!c.clockText.empty()) {
        EXPECT_EQ(g.panel().timeText->text, c.clockText);
    }
    // Game time adds up to 1.0 + 1.3 = 2.3 s with the object still up, and the last 0.2 s reaches
    // the end at 2.5 s. The 5 s at time scale 0 count for nothing.
    g.t.run(1.0);
    g.tap();
    EXPECT_EQ(g.player().lineNum, 2) << "taps are held";

    g.t.scene.clock().setTimeScale(0);
    engine::Vec3 frozen = shown.localPosition;
    g.t.run(5);
    EXPECT_TRUE(g.player().isAnimationPlaying) << "time scale 0 stands it still";
    EXPECT_EQ(shown.localPosition, frozen);
    g.t.scene.clock().setTimeScale(1);

    g.t.run(1.3);
    EXPECT_TRUE(shown.activeSelf());
    g.t.run(0.2);
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_FALSE(g.player().isAnimationPlaying);
    EXPECT_EQ(g.player().dialogue, "After") << "without a tap";
    EXPECT_EQ(g.player().lineNum, 3);
    g.finishTyping();
    EXPECT_EQ(g.player().dialogueBox->text, "After");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TimedAnimations,
    ::testing::Values(AnimationCase{"Animation;ScreenWrapUpLeft", "screenWrapUpLeft", ""},
                      AnimationCase{"Animation;ScreenWrapUpRight", "screenWrapUpRight", ""},
                      AnimationCase{"Animation;ClockAnimation;Two hours", "clockAnimation",
                                    "Two hours Later"}));

// The words from the script stay as written and the player's language supplies the ending, so the
// same "Duas horas" ends in three ways. The language is stored before start because start picks
// the script's folder by it.
TEST(Clock, SaysLaterInThePlayersLanguage) {
    for (auto [language, shown] : {std::pair{"Portuguese", "Duas horas depois"},
                                   {"French", "Duas horas plus tard"},
                                   {"Italian", "Duas horas dopo"}}) {
        StageGame g;
        ASSERT_TRUE(g.t.store.setString("CurrentLanguage", language));
        g.start(around("Animation;ClockAnimation;Duas horas"));
        g.finishTyping();
        g.tap();
        EXPECT_EQ(g.panel().timeText->text, shown);
    }
}

}  // namespace
