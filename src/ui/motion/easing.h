#pragma once
// Curves of the transitions: with c = to - from and u = t / d, Linear is from + c u, EaseInQuad
// from + c u^2, EaseOutQuad from - c u (u - 2); any other curve gives 0. t is not clamped.
#include <cstdint>

#include "platform/math.h"

namespace lovelines {

enum class TweenType : int32_t { Once = 0, Loop = 1, PingPong = 2 };
enum class EaseType : int32_t { Linear = 0, EaseInQuad = 1, EaseOutQuad = 2 };

class Easing {
public:
    static float changeValue(float from, float to, float t, float d, EaseType type);
    static engine::Vec2 changeVector2(engine::Vec2 from, engine::Vec2 to, float t, float d,
                                      EaseType type);
    static engine::Vec3 changeVector3(engine::Vec3 from, engine::Vec3 to, float t, float d,
                                      EaseType type);
    static engine::Color changeColor(engine::Color from, engine::Color to, float t, float d,
                                     EaseType type);

    // The classic forms with start b and change c.
    static float Linear(float t, float b, float c, float d) { return c * t / d + b; }
    static float EaseInQuad(float t, float b, float c, float d) {
        return c * (t / d) * (t / d) + b;
    }
    static float EaseOutQuad(float t, float b, float c, float d) {
        return b - c * (t / d) * ((t / d) - 2);
    }
};

}  // namespace lovelines
