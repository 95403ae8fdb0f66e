#pragma once
// The five transition components. Other code calls only start, playForward and playReverse.
// Moves, scales and turns are calmed with motion (see calm_motion.h); fades and colours are not.
#include "platform/ui.h"
#include "ui/motion/transition.h"

namespace lovelines {

// The anchored position of the object's UI rectangle.
class TransitionMove : public Transition<engine::Vec2, TransitionMove> {
public:
    static constexpr bool kIgnoresListenerFailures = true;
    static constexpr bool kCalmed = true;
    void playForward() { start(true, -1); }
    void playReverse() { start(false, -1); }
    void resetPositionToBegin() { apply(from); }
    void resetPositionToEnd() { apply(to); }

    engine::Object* rectTransform_ = nullptr;
    void apply(engine::Vec2 v) { object().setAnchoredPosition(v); }
    static engine::Vec2 ease(engine::Vec2 a, engine::Vec2 b, float t, float d, EaseType e) {
        return Easing::changeVector2(a, b, t, d, e);
    }

protected:
    void onCreate() override { rectTransform_ = &object(); }
};

// The local scale of the object's UI rectangle; also runs each time the object is shown.
class TransitionScale : public Transition<engine::Vec3, TransitionScale> {
public:
    static constexpr bool kIgnoresListenerFailures = false;
    static constexpr bool kCalmed = true;
    bool runOnEnable = true;
    void playForward() { start(true, -1); }
    void playReverse() { start(false, -1); }
    void resetPositionToBegin() { apply(from); }
    void resetPositionToEnd() { apply(to); }

    engine::Object* transform_ = nullptr;
    void apply(engine::Vec3 v) { object().localScale = v; }
    static engine::Vec3 ease(engine::Vec3 a, engine::Vec3 b, float t, float d, EaseType e) {
        return Easing::changeVector3(a, b, t, d, e);
    }

protected:
    void onCreate() override { transform_ = &object(); }
    void onEnable() override {
        if (runOnEnable) start(true, -1);
    }
};

// The rotation about z in world space, in degrees.
class TransitionRotate : public Transition<float, TransitionRotate> {
public:
    static constexpr bool kIgnoresListenerFailures = false;
    static constexpr bool kCalmed = true;
    bool useDelayInLoop = false;
    void playForward() { start(true, -1); }
    void playReverse() { start(false, -1); }
    // Named like the alpha ones, but they set the rotation.
    void resetAlphaToBegin() { apply(from); }
    void resetAlphaToEnd() { apply(to); }

    engine::Object* transform_ = nullptr;
    // In world space: what the parents turn is taken off, so the object ends as drawn upright
    // under a turned parent too.
    void apply(float degrees) {
        engine::Vec3 parents{};
        for (engine::Object* p = object().parent(); p; p = p->parent())
            parents = parents + p->localRotation;
        object().localRotation = engine::Vec3{0, 0, degrees} - parents;
    }
    static float ease(float a, float b, float t, float d, EaseType e) {
        return Easing::changeValue(a, b, t, d, e);
    }

protected:
    void onCreate() override { transform_ = &object(); }
};

// The colour a transition works on: the object's picture, sprite or text, in that order.
struct ColorTarget {
    engine::Image* image_ = nullptr;
    engine::SpriteRenderer* spRend_ = nullptr;
    engine::Text* text_ = nullptr;

    void find(engine::Object& o) {
        image_ = o.get<engine::Image>();
        spRend_ = o.get<engine::SpriteRenderer>();
        text_ = o.get<engine::Text>();
    }
    engine::Color* color() {
        if (image_) return &image_->color;
        if (spRend_) return &spRend_->color;
        if (text_) return &text_->color;
        return nullptr;
    }
};

// The opacity of the object's picture, sprite or text, or else of its group.
class TransitionAlpha : public Transition<float, TransitionAlpha>, public ColorTarget {
public:
    static constexpr bool kIgnoresListenerFailures = false;
    static constexpr bool kCalmed = false;
    TransitionAlpha() {
        from = 1;
        to = 0;
    }
    bool useDelayInLoop = false;
    engine::CanvasGroup* canvasGroup_ = nullptr;
    engine::Color temp_{};

    void playForward() { start(true, -1); }
    void playReverse() { start(false, -1); }
    void resetAlphaToBegin() { apply(from); }
    void resetAlphaToEnd() { apply(to); }

    engine::Color target() {
        if (engine::Color* c = color()) return *c;
        return {0, 0, 0, canvasGroup_ ? canvasGroup_->alpha : 1};
    }
    void setTarget(engine::Color value) {
        if (engine::Color* c = color()) {
            *c = value;
        } else if (canvasGroup_) {
            canvasGroup_->alpha = value.a;
        }
    }
    void apply(float alpha) {
        temp_ = target();
        temp_.a = alpha;
        setTarget(temp_);
    }
    static float ease(float a, float b, float t, float d, EaseType e) {
        return Easing::changeValue(a, b, t, d, e);
    }

protected:
    void onCreate() override {
        find(object());
        canvasGroup_ = object().get<engine::CanvasGroup>();
    }
};

// The colour of the object's picture, sprite or text (no group fallback).
class TransitionColor : public Transition<engine::Color, TransitionColor>, public ColorTarget {
public:
    static constexpr bool kIgnoresListenerFailures = false;
    static constexpr bool kCalmed = false;
    engine::Color temp_{};

    void resetColorToBegining() { apply(from); }
    void resetColorToEnd() { apply(to); }

    engine::Color target() {
        engine::Color* c = color();
        return c ? *c : engine::Color{};
    }
    void setTarget(engine::Color value) {
        if (engine::Color* c = color()) *c = value;
    }
    void apply(engine::Color value) {
        temp_ = value;
        setTarget(temp_);
    }
    static engine::Color ease(engine::Color a, engine::Color b, float t, float d, EaseType e) {
        return Easing::changeColor(a, b, t, d, e);
    }

protected:
    void onCreate() override { find(object()); }
};

}  // namespace lovelines
