/*
 * Fits the canvas to the output and carries points both ways, flipping y as it goes. Boxes are
 * placed by splitting their affine map into an angle and two scales, which the letterbox scale
 * then turns into pixels.
 */
#include "platform/sdl/screen_mapping.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

Letterbox Letterbox::fit(int screenWidth, int screenHeight) {
    Letterbox box;
    box.screenWidth = screenWidth;
    box.screenHeight = screenHeight;
    // The tighter side decides: a 1080 x 2400 screen gives min(1, 1.25) = 1, so left is 0 and top
    // is 240.
    box.scale = std::min(screenWidth / kCanvasSize.x, screenHeight / kCanvasSize.y);
    box.left = (screenWidth - kCanvasSize.x * box.scale) * 0.5f;
    box.top = (screenHeight - kCanvasSize.y * box.scale) * 0.5f;
    return box;
}

Vec2 Letterbox::toScreen(Vec2 canvas) const {
    return {left + canvas.x * scale, top + (kCanvasSize.y - canvas.y) * scale};
}

Vec2 Letterbox::toCanvas(Vec2 screen) const {
    // An output of zero width or height has scale 0, which must not be divided by.
    if (scale <= 0) return {};
    return {(screen.x - left) / scale, kCanvasSize.y - (screen.y - top) / scale};
}

Letterbox::Area Letterbox::canvasArea() const {
    return {left, top, kCanvasSize.x * scale, kCanvasSize.y * scale};
}

namespace {
// The box's map split as rotation(theta) * scale(sx, sy), with sy >= 0; skew is dropped.
struct Decomposed {
    float theta, sx, sy;
};

// The y axis sets the angle and sx is the x axis measured along it, so a mirror shows as negative
// sx: a = 1, d = -1 becomes a half turn with sx = -1.
Decomposed decompose(const Affine& m) {
    float sy = std::hypot(m.c, m.d);
    float theta = sy > 0 ? std::atan2(-m.c, m.d) : std::atan2(m.b, m.a);
    float sx = m.a * std::cos(theta) + m.b * std::sin(theta);
    return {theta, sx, sy};
}
}  // namespace

Vec2 screenScale(const WorldBox& box, const Letterbox& screen) {
    Decomposed d = decompose(box.toCanvas);
    return {d.sx * screen.scale, d.sy * screen.scale};
}

ScreenQuad placeOnScreen(const WorldBox& box, Vec2 lo, Vec2 hi, const Letterbox& screen) {
    Decomposed d = decompose(box.toCanvas);
    ScreenQuad quad;
    quad.center = screen.toScreen(box.toCanvas.apply((lo + hi) * 0.5f));
    quad.width = std::abs((hi.x - lo.x) * d.sx) * screen.scale;
    quad.height = std::abs(hi.y - lo.y) * d.sy * screen.scale;
    // Counter-clockwise on the canvas (y up) is clockwise-negative on the screen (y down).
    quad.angle = -d.theta * 180.0 / 3.14159265358979;
    quad.flipX = d.sx < 0;
    return quad;
}

}  // namespace engine::sdl
