/*
 * Computes eased values between two ends; the vector and colour forms run changeValue() on each
 * component with the same time and curve.
 */
#include "ui/motion/easing.h"

namespace lovelines {

// From 10 to 20 with t 1 and d 2, u is 0.5: Linear gives 15, EaseInQuad 12.5 and EaseOutQuad 17.5.
// A t past d overshoots under Linear, so callers set the exact end themselves.
float Easing::changeValue(float from, float to, float t, float d, EaseType type) {
    float c = to - from;
    // A run of no length is at its end at once; its end value replaces this one anyway.
    float u = d != 0 ? t / d : 1;
    switch (type) {
        case EaseType::Linear:
            return from + c * u;
        case EaseType::EaseInQuad:
            return from + c * u * u;
        case EaseType::EaseOutQuad:
            return from - c * u * (u - 2);
    }
    // Reached only by a value outside the enum's names; the result is 0, not `from`.
    return 0;
}

engine::Vec2 Easing::changeVector2(engine::Vec2 from, engine::Vec2 to, float t, float d,
                                   EaseType type) {
    return {changeValue(from.x, to.x, t, d, type), changeValue(from.y, to.y, t, d, type)};
}

engine::Vec3 Easing::changeVector3(engine::Vec3 from, engine::Vec3 to, float t, float d,
                                   EaseType type) {
    return {changeValue(from.x, to.x, t, d, type), changeValue(from.y, to.y, t, d, type),
            changeValue(from.z, to.z, t, d, type)};
}

// Alpha is eased along with the colour channels.
engine::Color Easing::changeColor(engine::Color from, engine::Color to, float t, float d,
                                  EaseType type) {
    return {changeValue(from.r, to.r, t, d, type), changeValue(from.g, to.g, t, d, type),
            changeValue(from.b, to.b, t, d, type), changeValue(from.a, to.a, t, d, type)};
}

}  // namespace lovelines
