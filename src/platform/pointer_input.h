#pragma once
// The primary pointer between frames: presses, moves and releases as they come, handed to the
// scene one frame at a time. The tap rules of every runner (the window, the headless runner, the
// tests): a press and its release that fall between the same two frames are split over two
// frames, so that a button still fires in a later frame than its press; a press before the last
// release reached the scene is dropped.
#include "platform/input.h"
#include "platform/math.h"

namespace engine {

class PointerInput {
public:
    void press(Vec2 canvas);
    void move(Vec2 canvas);
    void release(Vec2 canvas);
    bool down() const { return down_; }

    // Fills the pointer part of the input of the coming frame.
    void beginFrame(Input& input);

private:
    Vec2 position_{540, 960};
    bool down_ = false;
    bool pressed_ = false;   // for the coming frame
    bool released_ = false;  // for the coming frame
    bool releaseLater_ = false;
};

}  // namespace engine
