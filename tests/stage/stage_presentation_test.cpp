/*
 * Follows the figures on the story screen through a chapter: who stands there, which way the
 * background is turned, and the box, face and dress that go with a line. The tests tap through
 * scripts and compare the screen right after a tap and again after measured game time.
 * finishTyping comes before a tap that should play the next line, because taps are ignored while a
 * line types.
 */
#include <gtest/gtest.h>

#include "design/managers.h"
#include "stage_game.h"
#include "ui/motion/transitions.h"

namespace {

using stage_testing::StageGame;

// The fields are speaker, text, expression, side and kind of box. The System line at record 0 is
// played by the start, so kSteps describes records 1 to 8 and has to keep their order.
const std::string kSpeakers =
    "System;Start.;1;N;Speaker\n"
    "Alex;Hi;3;L;Dialogue\n"
    "Blake;Hello;1;L;Dialogue\n"
    "Sara;Over here;2;R;Dialogue\n"
    "System;It was late.;1;R;Speaker\n"
    "Kara;Hmm.;2;L;Thinking\n"
    "Ms. Finch;Welcome.;4;R;Dialogue\n"
    "Dad;Morning.;9;N;Dialogue\n"
    "Max;Yo.;0;R;Dialogue\n"
    "EndChapter;1\n";

// One line of kSpeakers after another, each played by a tap.
struct SpeakerStep {
    std::string speaker;
    int figure;    // shown, -1 none
    bool bgTurns;  // the tap starts the background's turn
    bool bgLeft;
    std::string box;
    bool thinking;
    std::string row;   // whose pictures the speaker's expression image shows
    std::string face;  // the expression picture half a second in
};

// The background turns when a line asks for the side it does not already have: Alex (L) turns it
// from the right, Blake (L) finds it there, Sara (R) turns it back. Ms. Finch appears as Kara's
// figure with Kara's expressions.
const SpeakerStep kSteps[] = {
    {"Alex", 0, true, true, "UI/SpeechBox", false, "Alex", "Expression3"},
    {"Blake", 1, false, true, "UI/SpeechBox", false, "Blake", "Expression1"},
    {"Sara", 3, true, false, "UI/SpeechBox", false, "Sara", "Expression2"},
    {"System", -1, false, false, "UI/StoryBox", false, "Kara", "Expression1"},
    {"Kara", 2, true, true, "UI/ThinkingBox", true, "Kara", "Expression2"},
    {"Ms. Finch", 2, true, false, "UI/SpeechBox", false, "Kara", "Expression4"},
    // "N" leaves the figure that shows; 9 and 0 are outside the pictures.
    {"Dad", 2, false, false, "UI/SpeechBox", false, "Dad", "Expression1"},
    {"Max", 5, false, false, "UI/SpeechBox", false, "Max", "Expression1"},
};

engine::Image* expressionOf(lovelines::GamePlayPanel& p, const std::string& row) {
    if (row == "Alex") return p.alexExpression;
    if (row == "Blake") return p.blakeExpression;
    if (row == "Sara") return p.saraExpression;
    if (row == "Dad") return p.fatherExpression;
    if (row == "Max") return p.maxExpression;
    return p.karaExpression;
}

TEST(Stage, SpeakersTakeTheirFigureSideBoxAndExpression) {
    StageGame g;
    g.start(kSpeakers);
    lovelines::TransitionMove& turn = *g.player().bg;
    g.finishTyping();
    EXPECT_EQ(g.panel().bg->object().anchoredPosition().x, -270) << "starts turned right";
    EXPECT_FALSE(g.player().isBGLeftAligned);
    for (const SpeakerStep& s : kSteps) {
        SCOPED_TRACE(s.speaker);
        g.tap();
        engine::Image* face = expressionOf(g.panel(), s.row);
        EXPECT_EQ(face->picture, "Characters/" + s.row + "/Expression1") << "neutral at once";
        EXPECT_EQ(turn.isRunning_, s.bgTurns);
        if (s.bgTurns) {
            EXPECT_EQ(turn.dir_, s.bgLeft ? -1 : +1);
        }
        EXPECT_EQ(g.player().isBGLeftAligned, s.bgLeft);
        EXPECT_EQ(g.shownFigure(), s.figure);
        if (s.figure >= 0) {
            EXPECT_EQ(g.panel().characters[static_cast<size_t>(s.figure)]->localPosition,
                      (engine::Vec3{0, -57, 0}));
        }
        EXPECT_EQ(g.panel().current_box->picture, s.box);
        EXPECT_TRUE(g.boxShown());
        EXPECT_EQ(g.panel().thinkingLayer->activeSelf(), s.thinking);

        // 0.6 s is past the face's change at half a second, and 0.4 s more gives the turn a full
        // second to arrive at 270 for left or -270 for right.
        g.t.run(0.6);
        EXPECT_EQ(face->picture, "Characters/" + s.row + "/" + s.face);
        g.t.run(0.4);
        EXPECT_EQ(g.panel().bg->object().anchoredPosition().x, s.bgLeft ? 270 : -270);
        g.finishTyping();
    }
}

TEST(Stage, ExpressionChangesHalfASecondOfGameTimeAfterTheLineStarts) {
    StageGame g;
    g.start(
        "Alex;Hi there, a line that types for a while.;4;L;Dialogue\n"
        "Alex;Quick;2;L;Dialogue\n"
        "Alex;Next;3;L;Dialogue\n");
    engine::Image& face = *g.panel().alexExpression;
    EXPECT_EQ(face.picture, "Characters/Alex/Expression1");
    g.t.run(0.45);
    EXPECT_EQ(face.picture, "Characters/Alex/Expression1");
    g.t.scene.clock().setTimeScale(0);
    g.t.run(3);
    EXPECT_EQ(face.picture, "Characters/Alex/Expression1") << "time scale 0 holds the change";
    g.t.scene.clock().setTimeScale(1);
    g.t.run(0.1);
    EXPECT_EQ(face.picture, "Characters/Alex/Expression4");

    // A line left before its change: the next line still waits its own half second.
    g.finishTyping();
    // "Quick" is left after 0.2 s plus its typing. If its change to Expression2 were still
    // pending, it would land within the next 0.4 s; instead "Next" stays neutral and changes by
    // 0.4 + 0.15 = 0.55 s.
    g.tap();
    g.t.run(0.2);
    g.finishTyping();
    g.tap();
    g.t.run(0.4);
    EXPECT_EQ(face.picture, "Characters/Alex/Expression1");
    g.t.run(0.15);
    EXPECT_EQ(face.picture, "Characters/Alex/Expression3");
}

TEST(Stage, StoredDressesComeBackOnANewStoryScreenAndMaxsDoesNot) {
    StageGame g;
    g.start(
        "Dress;Sara;2\n"
        "Dress;Max;2\n"
        "Dress;Kara;3\n"
        "Dress;Dad;1\n"
        "Dress;Blake;9\n"
        "Alex;Hi;1;L;Dialogue\n"
        "EndChapter;1\n");
    EXPECT_EQ(g.player().dialogue, "Hi") << "dress lines chain without a tap";
    EXPECT_EQ(g.panel().sara->picture, "Characters/Sara/Dress2");
    EXPECT_EQ(g.panel().max->picture, "Characters/Max/Dress2");
    EXPECT_EQ(g.panel().kara->picture, "Characters/Kara/Dress3");
    EXPECT_EQ(g.panel().blake->picture, "Characters/Blake/Dress1");
    EXPECT_TRUE(g.logged("Dialogue1.txt:5: Dress;Blake;9: Blake has dresses 1 to 3"));
    // Dress numbers count from 1 in the script and from 0 in the store, so Sara's 2 is kept as 1
    // and Kara's 3 as 2.
    EXPECT_EQ(g.t.store.getInt("SaraDress", -1), 1);
    EXPECT_EQ(g.t.store.getInt("KaraDress", -1), 2);
    EXPECT_FALSE(g.t.store.hasKey("MaxDress"));

    // Going back saves the position at "Hi", record 5, so the new screen does not play the dress
    // lines again and takes its dresses from the store. Max has none stored and is back in Dress1.
    // Alex's 7 would be Dress8, which has no picture, so Dress1 stays and the log says why.
    g.back();
    ASSERT_TRUE(g.t.store.setInt("AlexDress", 7));
    g.t.frames(1);
    ASSERT_TRUE(lovelines::design::startChapter(1));
    EXPECT_EQ(g.panel().sara->picture, "Characters/Sara/Dress2");
    EXPECT_EQ(g.panel().kara->picture, "Characters/Kara/Dress3");
    EXPECT_EQ(g.panel().max->picture, "Characters/Max/Dress1") << "as the screen was designed";
    EXPECT_EQ(g.panel().alex->picture, "Characters/Alex/Dress1");
    EXPECT_TRUE(g.logged("the stored dress 7 of Alex has no picture"));
}

}  // namespace
