/*
 * Exercises the looping actions of ActionManager and the button strip menu in a test scene with
 * simulated frames of 1/60 s. An action's type is set right after the component is added and takes
 * effect once frames run, so each test sets it before the first frame. Results are read from the
 * object's rotation or scale, and from the number of tweens the scene's tween system counts for an
 * object.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/tweens.h"
#include "support/test_scene.h"
#include "ui/motion/action_manager.h"
#include "ui/motion/base_buttons_menu.h"

namespace {

using lovelines::ActionManager;
using lovelines::TweenActionType;
using testing_support::TestScene;

TEST(Tweens, PauseResumeAndStopReachChildren) {
    TestScene t;
    engine::Object& parent = t.scene.create("parent");
    engine::Object& spinner = parent.addChild("spinner");
    spinner.add<ActionManager>().actionType = TweenActionType::ROTATE360;
    t.run(0.2);
    float before = spinner.localRotation.z;
    EXPECT_LT(before, 0) << "spins towards negative angles";
    // Called on the parent while the tween belongs to the child, so the call has to walk down the
    // hierarchy.
    ActionManager::PauseAllInScene(parent);
    t.run(0.3);
    EXPECT_FLOAT_EQ(spinner.localRotation.z, before);
    ActionManager::ResumeAllInScene(parent);
    t.run(0.1);
    EXPECT_LT(spinner.localRotation.z, before);
    ActionManager::StopAllInScene(parent);
    EXPECT_EQ(t.scene.system<engine::Tweens>().countFor(parent), 0u);
}

TEST(Tweens, BlinkEyeHidesAfterATenthAndShowsAgainTwoOrThreeSecondsLater) {
    TestScene t;
    engine::Object& eye = t.scene.create("eye");
    eye.add<ActionManager>().actionType = TweenActionType::BLINKEYE;
    // The moments the scale flips, over 12 s.
    std::vector<std::pair<double, float>> flips;
    float last = eye.localScale.x;
    for (int frame = 0; frame < 720; ++frame) {
        t.frames(1);
        // Exact comparison works because the scale jumps between 0 and 1 with no values in
        // between.
        if (eye.localScale.x != last) {
            last = eye.localScale.x;
            flips.emplace_back(t.scene.clock().time(), last);
        }
    }
    // Even with the longest waits a cycle takes 3.1 s, so 12 s hold more than four flips; stopping
    // here also protects the indexing below.
    ASSERT_GE(flips.size(), 4u);
    EXPECT_EQ(flips[0].second, 0);
    EXPECT_NEAR(flips[0].first, 0.1, 0.05) << "first hidden a tenth of a second in";
    for (size_t i = 1; i < flips.size(); ++i) {
        double gap = flips[i].first - flips[i - 1].first;
        // A flip to 1 ends a hidden spell, so the gap before it is the time hidden; a flip to 0
        // ends the time shown.
        if (flips[i].second == 1) {
            EXPECT_TRUE(std::abs(gap - 2) < 0.05 || std::abs(gap - 3) < 0.05) << gap;
        } else {
            EXPECT_NEAR(gap, 0.1, 0.05) << "shown for a tenth of a second";
        }
    }
}

TEST(Tweens, BlinkFlipsEveryFifthOfASecondAndUnknownTypesDoNothing) {
    TestScene t;
    engine::Object& light = t.scene.create("light");
    light.add<ActionManager>().actionType = TweenActionType::BLINK;
    engine::Object& still = t.scene.create("still");
    still.add<ActionManager>().actionType = static_cast<TweenActionType>(12);
    // One flip, at 0.2 s, has happened by 0.25 s; the second, at 0.4 s, is covered by the next
    // run, which ends at 0.45 s.
    t.run(0.25);
    EXPECT_EQ(light.localScale.x, 0);
    t.run(0.2);
    EXPECT_EQ(light.localScale.x, 1);
    EXPECT_EQ(t.scene.system<engine::Tweens>().countFor(still), 0u);
}

// A blink's wait outlived the component that set it and called it back after it was freed.
TEST(Tweens, BlinkWaitsEndWithTheirComponentWhileTheObjectStays) {
    for (TweenActionType type : {TweenActionType::BLINKEYE, TweenActionType::BLINK}) {
        SCOPED_TRACE(static_cast<int>(type));
        TestScene t;
        engine::Object& eye = t.scene.create("eye");
        auto& blinker = eye.add<ActionManager>();
        blinker.actionType = type;
        t.frames(1);
        blinker.removeSelf();
        // Removal is given a frame to take effect, and the assertion makes sure the component is
        // really gone before the scale is noted.
        t.frames(1);
        ASSERT_EQ(eye.get<ActionManager>(), nullptr);
        engine::Vec3 kept = eye.localScale;
        // Longer than the longest wait of 3 s, so a callback left behind would have come due and
        // changed the scale.
        t.run(4);
        EXPECT_EQ(eye.localScale.x, kept.x) << "nothing blinks once its component is gone";
    }
}

TEST(BaseButtonsMenu, HidesBackAndNextAndTheMenuButtonLocksUntilToggled) {
    TestScene t;
    // Capturing starts before the menu exists, so the single line expected below also shows that
    // its start logs nothing.
    engine::LogCapture log;
    engine::Object& strip = t.scene.create("strip");
    auto& menu = strip.add<lovelines::BaseButtonsMenu>();
    menu.backButton = &strip.addChild("back");
    menu.nextButton = &strip.addChild("next");
    menu.isNextButtonVisible = true;
    // The buttons are assigned before this first frame, which is when the menu applies its
    // visibility settings. Only the flag for the next button was raised, so back is hidden.
    t.frames(1);
    EXPECT_FALSE(menu.backButton->activeSelf());
    EXPECT_TRUE(menu.nextButton->activeSelf());
    menu.OnMenuButtonClicked();
    menu.OnMenuButtonClicked();
    EXPECT_TRUE(menu.isMenuExpanded);
    EXPECT_EQ(log.lines().size(), 1u) << "the second click does nothing";
    menu.toogleEnable();
    strip.setActive(false);  // collapses the expanded menu
    EXPECT_FALSE(menu.isMenuExpanded);
}

}  // namespace
