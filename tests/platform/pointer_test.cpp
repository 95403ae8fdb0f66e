/*
 * Follows presses and releases from PointerInput into the scene's Input, and on to the buttons and
 * images that receive them. PointerInput gathers events between frames, and beginFrame passes on a
 * press and its release in separate frames, so a quick tap is still seen as both. Scene tests
 * watch this through a component's update and a button's click; the PointerInput tests call
 * beginFrame and endFrame themselves, with an endFrame before the next beginFrame. The last test
 * checks where layout puts a child on the canvas.
 */
#include <gtest/gtest.h>

#include "platform/layout.h"
#include "platform/pointer_input.h"
#include "platform/ui.h"
#include "support/test_scene.h"

namespace {

using engine::Vec2;
using testing_support::TestScene;

// Notes the frame number of each press and not just a count, so that it can be compared with the
// frame of a click.
struct TapCounter : engine::Component {
    std::vector<uint64_t> pressedFrames;
    void onUpdate() override {
        if (scene()->input().pointerPressed) pressedFrames.push_back(clock().frameCount());
    }
};

TEST(Pointer, AButtonFiresOnReleaseAFrameAfterThePressThatAlsoCountsAsATap) {
    TestScene t;
    engine::Object& root = t.scene.create("root");
    auto& taps = root.add<TapCounter>();
    engine::Object& b = root.addChild("Play");
    // Centred on the 1080 by 1920 canvas, the button covers x 440 to 640 and y 910 to 1010. The
    // tap at (540, 960) hits its middle, the one at (100, 100) misses it.
    b.rect.size = {200, 100};
    b.add<engine::Image>();
    std::vector<uint64_t> clicks;
    b.add<engine::Button>().bind("Play", [&] { clicks.push_back(t.scene.clock().frameCount()); });

    t.tap({540, 960});
    ASSERT_EQ(taps.pressedFrames.size(), 1u);
    ASSERT_EQ(clicks.size(), 1u);
    // The press is seen in one frame and the release, which fires the button, in the next.
    EXPECT_EQ(clicks[0], taps.pressedFrames[0] + 1);

    t.tap({100, 100});  // off the button: a tap, no click
    EXPECT_EQ(taps.pressedFrames.size(), 2u);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST(Pointer, AnImageAboveAButtonTakesThePress) {
    TestScene t;
    engine::Object& b = t.scene.create("Play");
    b.rect.size = {200, 100};
    int clicks = 0;
    b.add<engine::Button>().bind("Play", [&] { ++clicks; });
    // Made after the button, so it lies above it, and it covers the whole canvas.
    engine::Object& cover = t.scene.create("Cover");
    cover.rect.size = {1080, 1920};
    cover.add<engine::Image>();
    t.tap();
    EXPECT_EQ(clicks, 0);
    // The cover stays where it is but no longer takes part in the hit test, so the same tap now
    // reaches the button.
    cover.get<engine::Image>()->raycastTarget = false;
    t.tap();
    EXPECT_EQ(clicks, 1);
}

// Pointer events in the order they came, with the frames between them, and what each frame of
// the scene sees (P pressed, R released, - neither) and how often the button fires. A press
// before the last release reached the scene is dropped, with its release.
TEST(Pointer, EventsBetweenFramesReachTheSceneByTheTapRules) {
    struct Case {
        std::string events;  // d down, u up, | a frame
        std::string frames;
        int clicks;
    };
    // Take "du|u|d": the first frame shows P, the second u finds nothing left to release, the next
    // frame shows the waiting R, and the new press then gives P. In "d|ud" the last press comes
    // while the release is still waiting, so it is dropped and the frames read PR-.
    const Case cases[] = {
        {"du", "PR-", 1},      {"d|u", "PR-", 1}, {"du|du", "PR-", 1}, {"d|ud", "PR-", 1},
        {"du|u|d", "PRP-", 1}, {"d", "P--", 0},   {"u", "---", 0},     {"ddu", "PR-", 1},
    };
    for (const Case& c : cases) {
        TestScene t;
        engine::Object& root = t.scene.create("root");
        std::string seen;
        struct Watch : engine::Component {
            std::string* seen = nullptr;
            void onUpdate() override {
                const engine::Input& in = scene()->input();
                *seen += in.pointerPressed ? 'P' : in.pointerReleased ? 'R' : '-';
            }
        };
        root.add<Watch>().seen = &seen;
        engine::Object& b = root.addChild("Play");
        b.rect.size = {200, 100};
        b.add<engine::Image>();
        int clicks = 0;
        b.add<engine::Button>().bind("Play", [&] { ++clicks; });
        for (char e : c.events) {
            if (e == '|') t.frames(1);
            if (e == 'd') t.pointer.press({540, 960});
            if (e == 'u') t.pointer.release({540, 960});
        }
        // Each '|' has already run a frame, so only the rest is run: "d|u" has seen one of its
        // three frames and gets two more.
        t.frames(static_cast<int>(c.frames.size() - seen.size()));
        EXPECT_EQ(seen, c.frames) << c.events;
        EXPECT_EQ(clicks, c.clicks) << c.events;
    }
}

TEST(PointerInput, APressAndReleaseBetweenTwoFramesReachTheSceneInTwoFrames) {
    engine::PointerInput pointer;
    engine::Input in;
    pointer.press({10, 20});
    pointer.release({12, 22});
    pointer.beginFrame(in);
    EXPECT_TRUE(in.pointerPressed);
    // The release is held back, so there is one frame in which the pointer is down.
    EXPECT_FALSE(in.pointerReleased);
    EXPECT_TRUE(in.pointerHeld);
    in.endFrame();
    pointer.beginFrame(in);
    EXPECT_FALSE(in.pointerPressed);
    EXPECT_TRUE(in.pointerReleased);
    EXPECT_FALSE(in.pointerHeld);
    // The position is that of the release, not of the press.
    EXPECT_EQ(in.pointer, (Vec2{12, 22}));
    in.endFrame();
    pointer.beginFrame(in);
    EXPECT_FALSE(in.pointerPressed || in.pointerReleased || in.pointerHeld);
}

TEST(PointerInput, AHeldPointerFollowsMovesAndReleasesOnce) {
    engine::PointerInput pointer;
    engine::Input in;
    pointer.move({1, 1});  // not held: ignored
    pointer.press({10, 20});
    pointer.beginFrame(in);
    in.endFrame();
    pointer.move({30, 40});
    pointer.beginFrame(in);
    EXPECT_TRUE(in.pointerHeld);
    // Pressed marks only the first frame of a hold, while held lasts until the release.
    EXPECT_FALSE(in.pointerPressed);
    EXPECT_EQ(in.pointer, (Vec2{30, 40}));
    in.endFrame();
    pointer.release({30, 40});
    // The second release finds the pointer no longer held and adds nothing, so just one frame
    // shows a release.
    pointer.release({30, 40});
    pointer.beginFrame(in);
    EXPECT_TRUE(in.pointerReleased);
    in.endFrame();
    pointer.beginFrame(in);
    EXPECT_FALSE(in.pointerReleased);
}

TEST(Layout, AnchorsPivotAndScalePlaceChildrenOnTheCanvas) {
    TestScene t;
    engine::Object& panel = t.scene.create("panel");
    panel.rect.size = {1000, 800};
    panel.setAnchoredPosition({0, 100});
    engine::Object& corner = panel.addChild("corner");
    corner.rect.anchorMin = corner.rect.anchorMax = {0, 1};  // top left of the panel
    corner.rect.pivot = {0, 1};
    corner.rect.size = {100, 50};
    engine::WorldBox box = engine::worldBox(corner);
    // The panel is centred at x 540 and 1000 wide, so its left edge is 540 - 500 = 40. The child's
    // pivot is its own top left corner, which sits right there.
    EXPECT_FLOAT_EQ(box.toCanvas.apply(box.localMin()).x, 40);
    // y grows upwards: canvas middle 960, the panel's shift of 100 and half its height of 400 give
    // its top edge, 1460.
    EXPECT_FLOAT_EQ(box.toCanvas.apply(box.localMax()).y, 960 + 100 + 400);
    panel.localScale = {0.5f, 0.5f, 1};
    // The box is a result for the moment it was asked for, so it is fetched again after the scale
    // changes. The panel shrinks about its centre: half of 1000 is 500, and its left edge is now
    // 250 from the middle.
    box = engine::worldBox(corner);
    EXPECT_FLOAT_EQ(box.toCanvas.apply(box.localMin()).x, 540 - 250);
}

}  // namespace
