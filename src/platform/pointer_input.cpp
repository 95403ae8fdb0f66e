#include "platform/pointer_input.h"

namespace engine {

void PointerInput::press(Vec2 canvas) {
    // A press before the last release reached the scene is dropped, so that release is never
    // taken for this press's.
    if (down_ || released_ || releaseLater_) return;
    position_ = canvas;
    down_ = true;
    pressed_ = true;
}

void PointerInput::move(Vec2 canvas) {
    if (down_) position_ = canvas;
}

void PointerInput::release(Vec2 canvas) {
    if (!down_) return;
    position_ = canvas;
    down_ = false;
    if (pressed_) {
        releaseLater_ = true;
    } else {
        released_ = true;
    }
}

void PointerInput::beginFrame(Input& input) {
    input.pointer = position_;
    input.pointerPressed = pressed_;
    input.pointerReleased = released_;
    input.pointerHeld = down_ || releaseLater_;
    pressed_ = false;
    released_ = releaseLater_;
    releaseLater_ = false;
}

}  // namespace engine
