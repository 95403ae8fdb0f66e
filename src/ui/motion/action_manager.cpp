/*
 * Starts one endless motion on its object and leaves the scene's tween system to drive it.
 * onStart() picks the motion from actionType; most are a single repeating tween, while the two
 * blinks are timers whose beats flip the object's scale and return the wait until the next beat.
 * The static functions reach the same tween system through an object's scene, so they need no
 * component of this type.
 */
#include "ui/motion/action_manager.h"

#include "platform/tracked.h"
#include "platform/tweens.h"
#include "ui/motion/calm_motion.h"

namespace lovelines {
namespace {
// The component must already be in a scene, since the pointer is used without a check.
engine::Tweens& tweensOf(engine::Component& c) { return c.scene()->system<engine::Tweens>(); }
}  // namespace

void ActionManager::onStart() {
    // Calmed, only the blinks stay: they change no place or size.
    const bool blinks =
        actionType == TweenActionType::BLINKEYE || actionType == TweenActionType::BLINK;
    // The wish is read once, at the start: a change of it later neither stops a running motion nor
    // starts one that was held back.
    if (!blinks && calmMotion(*this)) return;
    switch (actionType) {
        case TweenActionType::SCALE:
            TweenScaleAction();
            break;
        case TweenActionType::ROTATE:
            TweenRotateAction();
            break;
        case TweenActionType::BLINKEYE:
            TweenBlinkEyeAction(0.1f);
            break;
        case TweenActionType::ROTATE360:
            TweenRotate360Action();
            break;
        case TweenActionType::ROTATE360FLIPY:
            TweenRotate360FlipYAction();
            break;
        case TweenActionType::SHAKE:
            TweenShakeAction();
            break;
        case TweenActionType::PUNCH:
            TweenPunchAction();
            break;
        case TweenActionType::BLINK:
            TweenBlinkAction(0.2f);
            break;
    }
}

// Ping-pong brings the scale back the way it came, so the pulse has no jump between repeats.
void ActionManager::TweenScaleAction() {
    tweensOf(*this)
        .scaleTo(object(), {1.1f, 1.1f, 0}, 0.5f)
        .setRepeat(engine::TweenRepeat::PingPong);
}

void ActionManager::TweenRotateAction() {
    tweensOf(*this)
        .rotateBy(object(), {0, 0, -0.1f}, 0.6f)
        .setEase(engine::TweenEase::InOutQuad)
        .setRepeat(engine::TweenRepeat::PingPong);
}

// Linear easing keeps the speed the same across the seam of the loop; an eased turn would slow or
// surge once in each round.
void ActionManager::TweenRotate360Action() {
    tweensOf(*this)
        .rotateBy(object(), {0, 0, -1}, 0.8f)
        .setEase(engine::TweenEase::Linear)
        .setRepeat(engine::TweenRepeat::Loop);
}

void ActionManager::TweenRotate360FlipYAction() {
    tweensOf(*this)
        .rotateBy(object(), {0, -1, 0}, 0.8f)
        .setEase(engine::TweenEase::Linear)
        .setRepeat(engine::TweenRepeat::Loop);
}

void ActionManager::TweenShakeAction() {
    tweensOf(*this)
        .shakePosition(object(), {2, 2, 2}, 1)
        .setEase(engine::TweenEase::InCubic)
        .setRepeat(engine::TweenRepeat::PingPong);
}

void ActionManager::TweenPunchAction() {
    tweensOf(*this)
        .punchPosition(object(), {0.25f, 0.25f, 0}, 1)
        .setEase(engine::TweenEase::InOutQuad)
        .setRepeat(engine::TweenRepeat::Loop);
}

// The timer belongs to the object, which may outlive this component: it calls back only while
// the component is there. One timer serves every beat, so a blinking figure makes nothing new.
void ActionManager::TweenBlinkEyeAction(float time) {
    tweensOf(*this).every(object(), time, [self = engine::Ref<ActionManager>(this)] {
        ActionManager* alive = self.get();
        return alive ? alive->BlinkEye() : 0.f;
    });
}

void ActionManager::TweenBlinkAction(float time) {
    tweensOf(*this).every(object(), time, [self = engine::Ref<ActionManager>(this)] {
        ActionManager* alive = self.get();
        return alive ? alive->Blink() : 0.f;
    });
}

float ActionManager::scaleX() const { return object().localScale.x; }

// The scale itself is the state: x of exactly 0 means hidden. A shown object is hidden for a
// random wait drawn from 2 to 4 seconds, then shown for 0.1 seconds, and so on. It comes back at
// scale 1, whatever scale it was set up with.
float ActionManager::BlinkEye() {
    if (scaleX() == 0) {
        object().localScale = {1, 1, 1};
        return 0.1f;
    }
    object().localScale = {0, 0, 0};
    return static_cast<float>(scene()->random().range(2, 4));
}

// Same use of the scale as in BlinkEye(), but with even beats: 0.2 seconds shown and 0.2 hidden
// make a cycle of 0.4.
float ActionManager::Blink() {
    object().localScale = scaleX() == 0 ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 0};
    return 0.2f;
}

// Despite the name this acts on the tweens of one object, including those started by other code.
// An object in no scene is left alone.
void ActionManager::PauseAllInScene(engine::Object& gameObject) {
    if (auto* s = gameObject.scene()) s->system<engine::Tweens>().pauseAll(gameObject);
}

void ActionManager::ResumeAllInScene(engine::Object& gameObject) {
    if (auto* s = gameObject.scene()) s->system<engine::Tweens>().resumeAll(gameObject);
}

void ActionManager::StopAllInScene(engine::Object& gameObject) {
    if (auto* s = gameObject.scene()) s->system<engine::Tweens>().stopAll(gameObject);
}

}  // namespace lovelines
