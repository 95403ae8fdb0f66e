#pragma once
// SDL events of the window turned into the game's input and the runner's requests: the pointer
// (left button or the first finger, through the letterbox), the back key (Escape, the mouse's
// back button), typed text, backspace and enter, fullscreen, pause and quit.
#include <SDL.h>

#include "platform/input.h"
#include "platform/pointer_input.h"
#include "platform/sdl/screen_mapping.h"

namespace engine::sdl {

class WindowEvents {
public:
    explicit WindowEvents(SDL_Window* window) : window_(window) {}

    // Keys and text go into `input` at once (the scene clears them after the frame); the
    // pointer waits in `pointer` for the next frame.
    void handle(const SDL_Event& event, Input& input, const Letterbox& screen);

    PointerInput& pointer() { return pointer_; }
    bool quit() const { return quit_; }
    // The app went to the background (true), came back (false), or neither: consumed on read.
    enum class Pause { None, Paused, Resumed };
    Pause takePause();

private:
    Vec2 toCanvas(float windowX, float windowY, const Letterbox& screen) const;
    void setPaused(bool paused);
    void handleKey(const SDL_KeyboardEvent& key, Input& input);

    SDL_Window* window_;
    PointerInput pointer_;
    bool quit_ = false;
    bool paused_ = false;
    Pause pause_ = Pause::None;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
};

}  // namespace engine::sdl
