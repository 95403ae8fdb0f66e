/*
 * Changes object properties over time. The starting calls record a target, its current value and
 * an amount; lateUpdate then advances the running tweens by the frame's time, and step writes the
 * eased value to the object. Stopping a tween or removing its object only marks it finished, and
 * lateUpdate erases marked tweens after its pass. Callbacks run inside that pass.
 */
#include "platform/tweens.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

// An object counts as within itself, so the subtree calls include the root's own tweens.
bool within(const Object* o, const Object& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}
}  // namespace

float Tweens::curve(TweenEase ease, float u) {
    switch (ease) {
        case TweenEase::Linear:
            return u;
        case TweenEase::InOutQuad:
            // Two parabolas that meet at 0.5: u = 0.25 gives 0.125 and u = 0.75 gives 0.875.
            return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
        case TweenEase::InCubic:
            return u * u * u;
        case TweenEase::Default:
            return 1 - (1 - u) * (1 - u);  // a gentle ease out
    }
    return u;
}

// The reference points into the vector, so finish setting up the tween before adding another,
// which may move the elements.
Tweens::Tween& Tweens::add(Object& target, Tween::Kind kind, Vec3 start, Vec3 amount,
                           float seconds) {
    Tween t;
    t.id = ++lastId_;
    t.target = &target;
    t.kind = kind;
    t.start = start;
    t.amount = amount;
    t.duration = seconds;
    tweens_.push_back(std::move(t));
    return tweens_.back();
}

// The scale is the value to end at, while rotateBy takes an amount added to the start. Both take
// the start now, not at the first step.
Tweens::Tween& Tweens::scaleTo(Object& target, Vec3 scale, float seconds) {
    return add(target, Tween::Kind::Scale, target.localScale, scale, seconds);
}
// Counted in whole turns: 0.5 on an axis adds 180.
Tweens::Tween& Tweens::rotateBy(Object& target, Vec3 turns, float seconds) {
    return add(target, Tween::Kind::Rotate, target.localRotation, turns * 360.f, seconds);
}
Tweens::Tween& Tweens::shakePosition(Object& target, Vec3 amount, float seconds) {
    return add(target, Tween::Kind::Shake, target.localPosition, amount, seconds);
}
Tweens::Tween& Tweens::punchPosition(Object& target, Vec3 amount, float seconds) {
    return add(target, Tween::Kind::Punch, target.localPosition, amount, seconds);
}
Tweens::Tween& Tweens::wait(Object& target, float seconds) {
    return add(target, Tween::Kind::Wait, {}, {}, seconds);
}
// The first tick comes after seconds; each tick returns the wait before the next, and zero or less
// ends it.
Tweens::Tween& Tweens::every(Object& target, float seconds, std::function<float()> tick) {
    Tween& t = add(target, Tween::Kind::Wait, {}, {}, seconds);
    t.tick = std::move(tick);
    return t;
}

template <class F>
void Tweens::forSubtree(const Object& root, F&& f) {
    for (auto& t : tweens_)
        if (!t.finished && within(t.target, root)) f(t);
}

void Tweens::pauseAll(Object& root) {
    forSubtree(root, [](Tween& t) { t.paused = true; });
}
void Tweens::resumeAll(Object& root) {
    forSubtree(root, [](Tween& t) { t.paused = false; });
}
// Sets the mark only: the object is not moved to its end value and done is not called.
void Tweens::stopAll(Object& root) {
    forSubtree(root, [](Tween& t) { t.finished = true; });
}

size_t Tweens::countFor(const Object& root) const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
        return !t.finished && within(t.target, root);
    }));
}

void Tweens::objectRemoved(Object& object) {
    for (auto& t : tweens_)
        if (t.target == &object) t.finished = true;
}

void Tweens::step(Scene& scene, Tween& t) {
    t.elapsed += scene.clock().deltaTime();
    // A duration of zero or less completes on its first step instead of dividing by zero.
    float u = t.duration > 0 ? std::min(t.elapsed / t.duration, 1.f) : 1.f;
    // On the way back of a PingPong the phase falls from 1 to 0, so the same curve is retraced.
    float phase = t.direction > 0 ? u : 1 - u;
    float k = curve(t.ease, phase);
    Object& o = *t.target;
    switch (t.kind) {
        case Tween::Kind::Scale:
            o.localScale = t.start + (t.amount - t.start) * k;
            break;
        case Tween::Kind::Rotate:
            o.localRotation = t.start + t.amount * k;
            break;
        case Tween::Kind::Shake: {
            // Random offsets that die away over the run.
            float strength = 1 - phase;
            auto jitter = [&](float a) {
                return a * strength *
                       (static_cast<float>(scene.random().range(-1000, 1001)) / 1000.f);
            };
            o.localPosition =
                t.start + Vec3{jitter(t.amount.x), jitter(t.amount.y), jitter(t.amount.z)};
            // On a backward run the strength is at its fullest here, so the start is restored
            // explicitly.
            if (u >= 1) o.localPosition = t.start;
            break;
        }
        case Tween::Kind::Punch:
            // A springy push out and back that settles where it began.
            o.localPosition = t.start + t.amount * (std::sin(k * kPi * 3) * (1 - k));
            break;
        case Tween::Kind::Wait:
            break;
    }
    if (u < 1) return;
    // A tick takes precedence over repeat and done. next starts at 0, so a call that sets nothing
    // ends the tween.
    if (t.tick) {
        float next = 0;
        scene.guarded(t.target, [&t, &next] { next = t.tick(); });
        t.elapsed = 0;
        t.duration = next;
        t.finished = next <= 0;
        return;
    }
    switch (t.repeat) {
        case TweenRepeat::Loop:
            // Time past the end is dropped, not carried into the next round.
            t.elapsed = 0;
            break;
        case TweenRepeat::PingPong:
            t.elapsed = 0;
            t.direction = -t.direction;
            break;
        case TweenRepeat::None:
            t.finished = true;
            if (t.done) {
                auto call = std::move(t.done);
                scene.guarded(t.target, call);
            }
            break;
    }
}

void Tweens::lateUpdate(Scene& scene) {
    updating_ = true;
    // Calls may add tweens (a blink starts its next wait); those start next frame.
    for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
        // Tested before the target is touched, since objectRemoved leaves the old pointer in
        // place.
        if (tweens_[i].finished || tweens_[i].paused) continue;
        // Time stands still for a tween whose object is inactive; it resumes from the same elapsed
        // value.
        if (!tweens_[i].target->activeInHierarchy()) continue;
        // Stepped as a local, so that step's reference stays valid if a callback grows the vector.
        Tween t = std::move(tweens_[i]);
        step(scene, t);
        tweens_[i] = std::move(t);
    }
    updating_ = false;
    std::erase_if(tweens_, [](const Tween& t) { return t.finished; });
}

}  // namespace engine
