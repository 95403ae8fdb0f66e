// Calm motion on the story screen: the background's turn, the phone's turn and the wipes hold
// still or fade, while the story keeps its own time.
#include <gtest/gtest.h>

#include "platform/ui.h"
#include "stage_game.h"
#include "ui/motion/transitions.h"

namespace {

using stage_testing::StageGame;

const std::string kScript =
    "Alex;Over here.;1;L;Dialogue\n"
    "Animation;ScreenWrapUpLeft\n"
    "System;After.;1;N;Speaker\n"
    "Item;MobileCall\n"
    "EndChapter;1\n";

struct MotionCase {
    bool calm;
};

class CalmMotion : public ::testing::TestWithParam<MotionCase> {};

TEST_P(CalmMotion, MotionHoldsStillOrFadesAndTheStoryKeepsItsTime) {
    const bool calm = GetParam().calm;
    StageGame g;
    (void)g.t.store.setString("ReducedMotion", calm ? "True" : "False");
    g.start(kScript);

    // Alex on the left turns the background to its left side.
    auto& turn = *g.panel().bg->object().get<lovelines::TransitionMove>();
    g.t.frames(2);
    const float x = g.panel().bg->object().anchoredPosition().x;
    if (calm)
        EXPECT_EQ(x, turn.from.x) << "the turn is there at once";
    else
        EXPECT_NE(x, turn.from.x) << "the turn is on its way";
    g.t.run(1);
    EXPECT_EQ(g.panel().bg->object().anchoredPosition().x, turn.from.x);

    // The wipe covers the screen by fading in where it stands, or slides in at full strength.
    g.finishTyping();
    g.tap();
    g.t.run(0.1);
    engine::Object& wipe = *g.panel().object().find("screenWrapUpLeft");
    ASSERT_TRUE(wipe.activeSelf());
    const float alpha = wipe.get<engine::Image>()->color.a;
    if (calm) {
        EXPECT_EQ(wipe.localPosition.x, 0);
        EXPECT_GT(alpha, 0);
        EXPECT_LT(alpha, 1);
    } else {
        EXPECT_GT(wipe.localPosition.x, 0);
        EXPECT_EQ(alpha, 1);
    }
    // Its 2.5 s pass all the same before the next line plays itself.
    g.t.run(2.25);
    EXPECT_TRUE(g.player().isAnimationPlaying);
    EXPECT_EQ(g.player().lineNum, 2);
    g.t.run(0.2);
    EXPECT_FALSE(g.player().isAnimationPlaying);
    EXPECT_EQ(g.player().dialogue, "After.");
    EXPECT_EQ(wipe.get<engine::Image>()->color.a, 1) << "a wipe that ran is whole";

    // The phone comes in upright, or turns up from its side.
    g.finishTyping();
    g.tap();
    g.t.frames(2);
    ASSERT_TRUE(g.panel().mobile->activeSelf());
    const float z = g.panel().mobile->localRotation.z;
    if (calm)
        EXPECT_EQ(z, 0);
    else
        EXPECT_LT(z, 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, CalmMotion,
                         ::testing::Values(MotionCase{false}, MotionCase{true}),
                         [](const auto& info) { return info.param.calm ? "Calm" : "Moving"; });

}  // namespace
