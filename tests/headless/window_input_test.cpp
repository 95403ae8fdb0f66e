/*
 * Checks the arithmetic that takes points and boxes from a 1080 by 1920 canvas, with y up, to
 * window pixels, with y down. A Letterbox is first fitted to a window size, and its scale and bars
 * then drive both the point conversions and the placing of a box as a quad. No window is opened;
 * only numbers are compared.
 */
#include <gtest/gtest.h>

#include "platform/sdl/screen_mapping.h"

namespace {
using engine::Vec2;
using engine::sdl::Letterbox;

TEST(Letterbox, FitsTheCanvasCentredWithBarsOnTheSpareSides) {
    struct Case {
        int w, h;
        float scale, left, top;
    };
    // The smaller ratio sets the scale so the whole canvas fits: at 1000 by 960, 960/1920 gives
    // 0.5, the canvas takes 540 columns, and the spare 460 split into 230 a side.
    const Case cases[] = {
        {540, 960, 0.5f, 0, 0},     // exactly 9:16
        {1000, 960, 0.5f, 230, 0},  // wide: bars left and right
        {540, 1200, 0.5f, 0, 120},  // tall: bars above and below
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.left, c.left) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.top, c.top) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, TurnsTheCanvasUpsideDownOntoTheScreenAndBack) {
    Letterbox box = Letterbox::fit(1000, 960);
    Vec2 bottomLeft = box.toScreen({0, 0});
    EXPECT_FLOAT_EQ(bottomLeft.x, 230);
    EXPECT_FLOAT_EQ(bottomLeft.y, 960);
    Vec2 topRight = box.toScreen({1080, 1920});
    EXPECT_FLOAT_EQ(topRight.x, 770);
    EXPECT_FLOAT_EQ(topRight.y, 0);
    // On screen this point is x 230 + 50 = 280, y 960 - 750 = 210; the way back must undo both the
    // bar and the flip.
    Vec2 back = box.toCanvas(box.toScreen({100, 1500}));
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 1500, 1e-3);
}

TEST(ScreenQuad, CarriesRotationScaleAndMirroringOfTheBox) {
    // Scale 1 and no bars, so the expected sizes are the box's 100 by 50 times the map's own
    // scale.
    Letterbox screen = Letterbox::fit(1080, 1920);
    struct Case {
        engine::Affine map;
        double angle;
        float width, height;
        bool flipX;
    };
    const Case cases[] = {
        {engine::Affine::translate({540, 960}), 0, 100, 50, false},
        // A quarter turn counter-clockwise on the canvas is a quarter turn the other way
        // in screen terms (y down).
        {engine::Affine::translate({540, 960}) * engine::Affine::rotate(90), -90, 100, 50, false},
        {engine::Affine::translate({540, 960}) * engine::Affine::scale(2, 3), 0, 200, 150, false},
        {engine::Affine::translate({540, 960}) * engine::Affine::scale(-1, 1), 0, 100, 50, true},
    };
    for (const Case& c : cases) {
        engine::WorldBox box{c.map, {100, 50}, {0.5f, 0.5f}, 1};
        auto quad = engine::sdl::placeOnScreen(box, box.localMin(), box.localMax(), screen);
        EXPECT_NEAR(quad.angle, c.angle, 1e-3);
        EXPECT_NEAR(quad.width, c.width, 1e-3);
        EXPECT_NEAR(quad.height, c.height, 1e-3);
        EXPECT_EQ(quad.flipX, c.flipX);
        EXPECT_NEAR(quad.center.x, 540, 1e-3);
        EXPECT_NEAR(quad.center.y, 960, 1e-3);
    }
}
}  // namespace
