/*
 * Tests the choice window of the story screen: how it is laid out, what a pick does, and that a
 * finger's pick is not also taken as a tap. Each story is built around one choice set and started
 * directly on it. A pick either plays a record at once or leaves the story just after the set,
 * waiting for a tap. Faulty entries take the second path and log a message that names the entry.
 */
#include <gtest/gtest.h>

#include "stage_game.h"

namespace {

using stage_testing::StageGame;

// The choice set is record 1, and the story starts on it.
std::string withChoices(const std::string& entries) {
    return "Alex;Before;1;L;Dialogue\n"
           "Options;" +
           entries +
           "\n"
           "Alex;After the choice;1;L;Dialogue\n"
           "Alex;Three;1;L;Dialogue\n"
           "Alex;Four;1;L;Dialogue\n"
           "Alex;Five;1;L;Dialogue\n"
           "EndChapter;1\n";
}

std::vector<engine::Object*> buttonsOf(lovelines::DialogueManager& player) {
    std::vector<engine::Object*> out;
    // An empty slot stays in the list as a null pointer, so positions match those in
    // player.buttons.
    for (auto& b : player.buttons) out.push_back(b ? &b->object() : nullptr);
    return out;
}

std::string labelOf(engine::Object& button) { return button.getInChildren<engine::Text>()->text; }

struct LayoutCase {
    std::string entries;
    engine::Vec3 window;
    engine::Vec2 size;
    std::vector<std::string> shown;
    // Left empty when the case expects no particular message; the log is then not checked.
    std::string logLine = "";
};
// GoogleTest calls this to show a failing case by its entries.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.entries; }

class ChoiceLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ChoiceLayout, WindowFollowsTheNumberOfEntriesAndButtonsStackUpwards) {
    const LayoutCase& c = GetParam();
    StageGame g;
    g.start(withChoices(c.entries), 1, 1);
    lovelines::DialogueManager& player = g.player();
    EXPECT_TRUE(player.playerTalking);
    engine::Object& window = *g.panel().optionsPopup;
    EXPECT_TRUE(window.activeSelf());
    EXPECT_EQ(window.localPosition, c.window);
    EXPECT_EQ(window.rect.size, c.size);
    EXPECT_EQ(window.parent(), &player.object()) << "window and buttons share one space";
    EXPECT_FALSE(g.boxShown());
    EXPECT_EQ(g.shownFigure(), -1);

    std::vector<engine::Object*> buttons = buttonsOf(player);
    ASSERT_EQ(buttons.size(), c.shown.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->parent(), &player.object());
        // The first entry sits lowest, at y -25, and each later one is 200 higher: -25, 175, 375
        // and so on.
        EXPECT_EQ(buttons[i]->localPosition, (engine::Vec3{0, -25 + 200.f * i, 0}));
        EXPECT_EQ(buttons[i]->localScale, (engine::Vec3{1, 1, 1}));
        EXPECT_EQ(buttons[i]->get<engine::Image>()->picture, "UI/ChoiceButton");
        // The "_PREMIUM" ending is not part of the label, so "Stay home_PREMIUM" reads "Stay
        // home".
        EXPECT_EQ(labelOf(*buttons[i]), c.shown[i]);
    }
    EXPECT_TRUE(c.logLine.empty() || g.logged(c.logLine)) << c.logLine;
    // Clear of the text box's place along the bottom.
    float lowest = engine::worldBox(*buttons.front()).center().y - 75;
    EXPECT_GT(lowest, 160 + 430);
}

// Two and three entries each have a window of their own, while four and the capped ten share one.
// Of those ten, entries 9 and 10 get no button, only the log line.
INSTANTIATE_TEST_SUITE_P(
    Entries, ChoiceLayout,
    ::testing::Values(
        LayoutCase{
            "Go:line,5;Stay home_PREMIUM:line,3", {0, 86, 0}, {1002, 759}, {"Go", "Stay home"}},
        LayoutCase{"A:line,2;B:line,3;C_PREMIUM:line,4", {0, 180, 0}, {960, 976}, {"A", "B", "C"}},
        LayoutCase{
            "A:line,2;B:line,3;C:line,4;D:line,5", {0, -21, 0}, {960, 322}, {"A", "B", "C", "D"}},
        LayoutCase{"1:line,2;2:line,2;3:line,2;4:line,2;5:line,2;6:line,2;7:line,2;8:line,2;"
                   "9:line,2;10:line,2",
                   {0, -21, 0},
                   {960, 322},
                   {"1", "2", "3", "4", "5", "6", "7", "8"},
                   "English/Dialogue1.txt:2: the choice set has 10 entries; only the first 8 "
                   "are shown"}));

struct PickCase {
    std::string entries;  // the first entry is picked
    int32_t lineNum;      // after the pick
    std::string dialogue;
    std::string kara;     // Kara's body afterwards
    std::string logLine;  // "" when nothing is logged
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.entries; }

class ChoicePick : public ::testing::TestWithParam<PickCase> {};

TEST_P(ChoicePick, CarriesOutItsActionOrNamesTheFaultAndWaitsForATap) {
    const PickCase& c = GetParam();
    StageGame g;
    // A second, harmless entry follows the tested one, so the set is still a real choice.
    g.start(withChoices(c.entries + ";Other:line,3"), 1, 1);
    lovelines::DialogueManager& player = g.player();
    // Calls the button directly, so the checks that follow see the state before another frame
    // runs.
    buttonsOf(player).front()->get<engine::Button>()->click();
    EXPECT_FALSE(g.panel().optionsPopup->activeSelf());
    EXPECT_FALSE(player.playerTalking);
    EXPECT_EQ(player.lineNum, c.lineNum);
    EXPECT_EQ(player.dialogue, c.dialogue);
    EXPECT_EQ(g.panel().kara->picture, c.kara);
    EXPECT_EQ(g.t.store.getInt("KaraDress", 0), 0) << "a dress choice is not stored";
    EXPECT_TRUE(c.logLine.empty() || g.logged(c.logLine)) << c.logLine;
    // The buttons are cleared as frames run, not by the click itself.
    g.t.frames(1);
    EXPECT_TRUE(player.buttons.empty());
    EXPECT_TRUE(g.logged("Clearing buttons"));
    // Here lineNum is the record to play next. A value of 2 means the pick played nothing, so a
    // tap must bring up record 2.
    if (c.lineNum == 2) {
        g.tap();
        EXPECT_EQ(player.dialogue, "After the choice") << "the next tap goes on after the set";
    }
}

// Dress numbers start at 0 and picture names at 1: dress 0 is "Dress1", and "dress,2" puts on
// "Dress3".
const std::string kDress = "Characters/Kara/Dress1";

// "Go:line,5" plays record 5 at once and leaves lineNum at 6. A dress pick changes the picture and
// plays record 2, leaving 3. The rest stay at 2 with an empty dialogue. 2147483647 still fits a
// signed 32-bit number, so it must be refused as a missing record, not as bad text.
INSTANTIATE_TEST_SUITE_P(
    Entries, ChoicePick,
    ::testing::Values(
        PickCase{"Go:line,5", 6, "Five", kDress, ""},
        PickCase{"Wear the red one:dress,2", 3, "After the choice", "Characters/Kara/Dress3", ""},
        PickCase{"Shrug:wait,1", 2, "", kDress, ""},
        PickCase{"Dream:scene,7", 2, "", kDress,
                 "Dialogue1.txt:2: the choice \"Dream:scene,7\" loads the scene \"Scene7\", which "
                 "the game does not have; the story waits for the next tap"},
        PickCase{"No colon here", 2, "", kDress,
                 "the choice \"No colon here\" has no action of the form action,argument"},
        PickCase{"Go:line", 2, "", kDress, "the choice \"Go:line\" has no action"},
        PickCase{"Go:line,x", 2, "", kDress, "needs a line number, not \"x\""},
        PickCase{"Stay:line,-5", 2, "", kDress,
                 "English/Dialogue1.txt:2: the choice \"Stay:line,-5\" goes to record -5, which "
                 "does not exist"},
        PickCase{"Go:line,2147483647", 2, "", kDress,
                 "goes to record 2147483647, which does not exist (the records are 0 to 6)"},
        PickCase{"Wear:dress,two", 2, "", kDress, "needs a dress number, not \"two\""},
        PickCase{"Wear:dress,5", 2, "", kDress,
                 "asks for dress 5, but Kara's dresses are 0 to 4"}));

// The press that picks is a tap like any other; the button fires on its release, a frame later,
// when the story no longer waits for a pick and that frame has no press.
TEST(Choices, APickWithTheFingerDoesNotAlsoPlayTheNextLine) {
    for (auto [entries, lineNum] :
         {std::pair{"Go:line,5;B:line,3", 6}, {"Shrug:wait,1;B:line,3", 2}}) {
        SCOPED_TRACE(entries);
        StageGame g;
        g.start(withChoices(entries), 1, 1);
        g.tapOn(*buttonsOf(g.player()).front());
        EXPECT_FALSE(g.player().playerTalking) << "the pick was taken";
        // Gives a wrongly counted tap time to act: after "wait,1" it would play record 2 and move
        // lineNum on to 3.
        g.t.frames(5);
        EXPECT_EQ(g.player().lineNum, lineNum);
    }
}

}  // namespace
