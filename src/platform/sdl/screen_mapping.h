#pragma once
// From the canvas (1080 x 1920, y up) to a screen of any size (pixels, y down): the canvas is
// scaled to fit, centred, with bars on the two other sides. Plain math, no SDL.
#include "platform/layout.h"
#include "platform/math.h"

namespace engine::sdl {

struct Letterbox {
    float scale = 1;  // screen pixels per canvas unit
    float left = 0, top = 0;
    int screenWidth = 0, screenHeight = 0;

    static Letterbox fit(int screenWidth, int screenHeight);

    Vec2 toScreen(Vec2 canvas) const;
    Vec2 toCanvas(Vec2 screen) const;
    // The canvas on the screen: left, top, width, height in pixels.
    struct Area {
        float x, y, w, h;
    };
    Area canvasArea() const;
};

// A rectangle drawn on the screen: its centre, unrotated size in pixels, the clockwise angle in
// degrees about its centre, and whether it is mirrored. What SDL_RenderCopyEx takes.
struct ScreenQuad {
    Vec2 center;
    float width = 0, height = 0;
    double angle = 0;
    bool flipX = false;
};

// The local rectangle [lo, hi] of a box (its local space, pivot at the origin) on the screen.
ScreenQuad placeOnScreen(const WorldBox& box, Vec2 lo, Vec2 hi, const Letterbox& screen);

// The box's scale along its own x and y axes, in screen pixels per local unit (signed: a
// mirrored axis is negative).
Vec2 screenScale(const WorldBox& box, const Letterbox& screen);

}  // namespace engine::sdl
