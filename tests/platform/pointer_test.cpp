#include <gtest/gtest.h>

#include "platform/layout.h"
#include "platform/ui.h"
#include "support/test_scene.h"

namespace {

using testing_support::TestScene;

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
    b.rect.size = {200, 100};
    b.add<engine::Image>();
    std::vector<uint64_t> clicks;
    b.add<engine::Button>().bind("Play", [&] { clicks.push_back(t.scene.clock().frameCount()); });

    t.tap({540, 960});
    ASSERT_EQ(taps.pressedFrames.size(), 1u);
    ASSERT_EQ(clicks.size(), 1u);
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
    engine::Object& cover = t.scene.create("Cover");
    cover.rect.size = {1080, 1920};
    cover.add<engine::Image>();
    t.tap();
    EXPECT_EQ(clicks, 0);
    cover.get<engine::Image>()->raycastTarget = false;
    t.tap();
    EXPECT_EQ(clicks, 1);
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
    EXPECT_FLOAT_EQ(box.toCanvas.apply(box.localMin()).x, 40);
    EXPECT_FLOAT_EQ(box.toCanvas.apply(box.localMax()).y, 960 + 100 + 400);
    panel.localScale = {0.5f, 0.5f, 1};
    box = engine::worldBox(corner);
    EXPECT_FLOAT_EQ(box.toCanvas.apply(box.localMin()).x, 540 - 250);
}

}  // namespace
