/*
 * Checks the easing curves and the transition components built on them by stepping a test scene on
 * simulated time and reading back object state. Most cases go through a fixture that adds one
 * component with its automatic start switched off, sets from and to, starts it by hand and then
 * runs the scene. Ends are counted through a listener on completeAction, so a test can tell how
 * many legs were finished as well as where the object stands. Some cases build their own scene,
 * because they need turned parents or a component that finds its target at creation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/layout.h"
#include "support/test_scene.h"
#include "ui/motion/transitions.h"

namespace {

using lovelines::EaseType;
using lovelines::Easing;
using lovelines::TweenType;
using testing_support::TestScene;

// Halfway through, at t = 1 of 2, the quadratic ease-in gives 10 + 20 * 0.5 * 0.5 = 15 and the
// ease-out mirrors it at 25. Linear at t = 3 runs past the end to 10 + 20 * 1.5 = 40, so a caller
// that must stop at the end has to limit t itself.
TEST(Easing, CurvesAtTheirCornersAndMidpoints) {
    struct Case {
        EaseType type;
        float t, expected;
    };
    // from 10 to 30 over 2 s
    for (Case c : {Case{EaseType::Linear, 1, 20}, Case{EaseType::EaseInQuad, 1, 15},
                   Case{EaseType::EaseOutQuad, 1, 25}, Case{EaseType::EaseOutQuad, 2, 30},
                   Case{EaseType::Linear, 3, 40} /* not clamped */,
                   Case{static_cast<EaseType>(7), 1, 0} /* unknown curve */}) {
        EXPECT_FLOAT_EQ(Easing::changeValue(10, 30, c.t, 2, c.type), c.expected)
            << static_cast<int>(c.type) << " at " << c.t;
    }
    // The curve functions take the time first and then the change, 20, where changeValue takes the
    // end value, 30.
    EXPECT_FLOAT_EQ(Easing::EaseOutQuad(1, 10, 20, 2), 25);
    EXPECT_FLOAT_EQ(Easing::EaseInQuad(1, 10, 20, 2), 15);
}

// Holds one scene, one object and a count of completed runs. The listener captures this, so a
// fixture must stay where it was built while its scene runs.
struct Fixture {
    TestScene t;
    engine::Object& o = t.scene.create("o");
    int fired = 0;

    template <class T>
    T& add(float duration, TweenType type, bool oneTime) {
        auto& c = o.add<T>();
        c.duration = duration;
        c.type = type;
        c.oneTime = oneTime;
        c.runOnStart = false;
        // Not every transition type has runOnEnable; the requires check lets the same template
        // compile for those without it.
        if constexpr (requires { c.runOnEnable; }) c.runOnEnable = false;
        c.completeAction.listeners.push_back([this] { ++fired; });
        return c;
    }
};

TEST(Transitions, ReverseScaleEndsExactlyAtFromAndFiresOnce) {
    Fixture f;
    auto& s = f.add<lovelines::TransitionScale>(0.3f, TweenType::Once, false);
    s.from = {0, 0, 0};
    s.to = {1, 1, 1};
    s.playReverse();
    // Half of 0.3 s puts the scale near 0.5; the wide bounds leave room for whole frames.
    f.t.run(0.15);
    EXPECT_GT(f.o.localScale.x, 0.3f);
    EXPECT_LT(f.o.localScale.x, 0.7f);
    f.t.run(0.5);
    // Compared exactly, because the last step must land on the end value itself and not on
    // whatever the overshooting frame time would give.
    EXPECT_EQ(f.o.localScale, (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(f.fired, 1);
    EXPECT_FALSE(s.isRunning_);
}

TEST(Transitions, PingPongTurnsAtEachEndWithoutEnd) {
    Fixture f;
    auto& r = f.add<lovelines::TransitionRotate>(0.5f, TweenType::PingPong, false);
    r.from = 0;
    r.to = 90;
    r.playForward();
    // One frame more than a leg, so the first end has surely been passed and the direction has
    // turned.
    f.t.run(0.5 + 1.0 / 60);
    EXPECT_EQ(f.fired, 1);
    EXPECT_EQ(r.dir_, -1);
    f.t.run(0.25);
    EXPECT_LT(f.o.localRotation.z, 90);
    f.t.run(0.3);
    EXPECT_EQ(f.fired, 2);
    EXPECT_EQ(r.dir_, 1);
    // About 3.07 s have now run in total, which at 0.5 s a leg makes six ends: two seen before and
    // four in these 2 s.
    f.t.run(2);
    EXPECT_EQ(f.fired, 6);
}

// The rotation it sets is the one seen on the canvas, whatever its parents turn.
TEST(Transitions, RotateEndsAtItsWorldRotationUnderTurnedParents) {
    for (std::vector<float> parents : {std::vector<float>{}, {30}, {30, -75}}) {
        SCOPED_TRACE(::testing::PrintToString(parents));
        TestScene t;
        engine::Object* holder = nullptr;
        for (float turn : parents) {
            // Each holder becomes the child of the one before, so {30, -75} turns the phone's
            // parent by -45 in total and the phone needs a local 45 to look upright.
            holder = holder ? &holder->addChild("p") : &t.scene.create("p");
            holder->localRotation.z = turn;
        }
        engine::Object& phone = holder ? holder->addChild("phone") : t.scene.create("phone");
        auto& r = phone.add<lovelines::TransitionRotate>();
        r.runOnStart = false;
        r.duration = 0.5f;
        r.from = 90;
        r.to = 0;
        r.playForward();
        t.run(1);
        const engine::Affine& m = engine::worldBox(phone).toCanvas;
        // The first column of the canvas transform, (a, b), is where the object's x axis points,
        // so atan2 gives the turn with all parents included.
        EXPECT_NEAR(std::atan2(m.b, m.a) * 180 / 3.14159265f, 0, 1e-3) << "upright on the canvas";
    }
}

TEST(Transitions, LoopBackwardRestartsFromTheFullDuration) {
    Fixture f;
    auto& m = f.add<lovelines::TransitionMove>(0.5f, TweenType::Loop, false);
    m.from = {0, 0};
    m.to = {100, 0};
    m.playReverse();
    // Stops on the very frame of the first end, since a further frame would already move t_ away
    // from its restart value. The cap of 100 frames keeps a run that does not end from hanging the
    // test.
    for (int i = 0; i < 100 && f.fired == 0; ++i) f.t.frames(1);
    EXPECT_EQ(f.fired, 1);
    EXPECT_FLOAT_EQ(m.t_, 0.5f);
    EXPECT_GT(f.o.anchoredPosition().x, 90) << "the next cycle starts again from `to`";
}

TEST(Transitions, OneTimeRemovesTheComponentAfterItsFirstEnd) {
    Fixture f;
    auto& a = f.add<lovelines::TransitionAlpha>(0.2f, TweenType::Loop, true);
    f.o.add<engine::CanvasGroup>();  // only a group: the alpha falls back to it
    // The type is Loop, which would end about five times in the 1 s below; oneTime has to win over
    // it and leave a single completion.
    a.start(true, -1);
    // The group was added after creation; the transition only finds what is there at creation.
    f.t.run(1);
    EXPECT_EQ(f.fired, 1);
    EXPECT_EQ(f.o.get<lovelines::TransitionAlpha>(), nullptr);
}

TEST(Transitions, AlphaFadesAGroupWhenTheObjectHasOnlyAGroup) {
    TestScene t;
    auto tree = engine::Object::create("panel");
    auto& group = tree->add<engine::CanvasGroup>();
    auto& a = tree->add<lovelines::TransitionAlpha>();
    a.duration = 0.2f;
    a.oneTime = false;
    // The tree is complete before the scene adopts it, so the transition finds the group when it
    // looks for its target.
    t.scene.adopt(std::move(tree));
    t.run(0.5);  // runOnStart: from 1 to 0
    EXPECT_FLOAT_EQ(group.alpha, 0);
}

TEST(Transitions, DelayInLoopWaitsBeforeEachRepetition) {
    Fixture f;
    auto& a = f.add<lovelines::TransitionAlpha>(0.25f, TweenType::PingPong, false);
    auto& img = f.o.add<engine::Image>();
    a.useDelayInLoop = true;
    a.delay = 0.5f;
    // The image came after creation: look the target up again as creation would.
    f.o.get<lovelines::TransitionAlpha>()->image_ = &img;
    a.start(true, -1);
    // Delay, first leg and a small margin: the first end falls at 0.75 s and the clock now stands
    // at 0.8 s.
    f.t.run(0.5 + 0.25 + 0.05);
    EXPECT_EQ(f.fired, 1);
    float held = img.color.a;
    // This reaches 1.2 s, still inside the second wait, which lasts until 1.25 s.
    f.t.run(0.4);
    EXPECT_FLOAT_EQ(img.color.a, held) << "waits for the delay before going back";
    // At 1.6 s the way back, from 1.25 to 1.5 s, is over and the next wait has begun, so the alpha
    // rests at its raised value.
    f.t.run(0.4);
    EXPECT_GT(img.color.a, held);
}

TEST(Transitions, ZeroDurationEndsInTheFirstFrameAndBadIndexIsRefused) {
    Fixture f;
    auto& m = f.add<lovelines::TransitionMove>(0, TweenType::Once, false);
    m.to = {40, 50};
    m.playForward();
    f.t.frames(1);
    EXPECT_EQ(f.o.anchoredPosition(), (engine::Vec2{40, 50}));
    EXPECT_EQ(f.fired, 1);

    // An index of -1 is accepted elsewhere in these tests; anything lower must throw before the
    // component's state is touched.
    EXPECT_THROW(m.start(true, -2), std::out_of_range);
    EXPECT_FALSE(m.isRunning_) << "a refused start leaves the component as it was";
    // With one entry only index 0 exists, so the start below with 1 falls just past the end.
    m.transitionParams.push_back(std::make_shared<lovelines::TransitionParams>());
    m.start(false, 1);  // past the array: the component's own values
    EXPECT_FLOAT_EQ(m.currentParam_->duration, 0);
}

TEST(Transitions, OnlyTheMoveCarriesOnPastAFailingListener) {
    Fixture f;
    auto& m = f.add<lovelines::TransitionMove>(0.1f, TweenType::Once, true);
    // Placed ahead of the counting listener, so the count can only reach 1 if the move goes on
    // after the exception.
    m.completeAction.listeners.insert(m.completeAction.listeners.begin(),
                                      [] { throw std::runtime_error("listener"); });
    m.playForward();
    f.t.run(0.3);
    EXPECT_EQ(f.fired, 1) << "the later listener still ran";
    EXPECT_EQ(f.o.get<lovelines::TransitionMove>(), nullptr) << "and oneTime still removed it";

    engine::Object& other = f.t.scene.create("other");
    auto& s = other.add<lovelines::TransitionScale>();
    s.runOnStart = s.runOnEnable = false;
    s.duration = 0.1f;
    s.completeAction.listeners.push_back([] { throw std::runtime_error("listener"); });
    s.playForward();
    // The run itself returns normally although the listener throws, but the scale's step is cut
    // short before it gets to removing the component.
    f.t.run(0.3);
    EXPECT_NE(other.get<lovelines::TransitionScale>(), nullptr) << "the failure ended its step";
}

}  // namespace
