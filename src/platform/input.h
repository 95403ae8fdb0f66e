#pragma once
// Input of one frame, filled in by the runner before the frame and cleared after it.
#include <string>

#include "platform/math.h"
#include "platform/tracked.h"

namespace engine {

class Object;

struct Input {
    bool pointerPressed = false;   // went down in this frame (a tap, on a button or not)
    bool pointerReleased = false;  // went up in this frame
    bool pointerHeld = false;
    Vec2 pointer{540, 960};  // canvas coordinates, y up
    bool backPressed = false;

    // Text entry for the focused input field.
    std::string typed;
    bool erase = false;   // backspace
    bool submit = false;  // enter

    // A press aimed at one object whatever lies above it (the headless runner's click).
    Ref<Object> aimedAt;

    void endFrame() {
        pointerPressed = pointerReleased = backPressed = erase = submit = false;
        typed.clear();
    }
};

}  // namespace engine
