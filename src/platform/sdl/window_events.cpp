/*
 * Sorts SDL events into key flags and typed text in the caller's Input, presses and moves of one
 * pointer in canvas units, and quit and pause state kept here. Events enter through handle, which
 * needs the current letterbox to convert positions. Mouse and finger share the same pointer, and a
 * pause or resume waits until takePause collects it.
 */
#include "platform/sdl/window_events.h"

namespace engine::sdl {

Vec2 WindowEvents::toCanvas(float windowX, float windowY, const Letterbox& screen) const {
    // Events come in window units; the letterbox is in output pixels (they differ on HiDPI).
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // A window 800 units wide with 1600 output pixels gives a scale of 2, so x = 100 becomes 200.
    // A zero-sized window scales by 1 to avoid dividing by zero.
    float sx = windowW > 0 ? static_cast<float>(screen.screenWidth) / windowW : 1;
    float sy = windowH > 0 ? static_cast<float>(screen.screenHeight) / windowH : 1;
    return screen.toCanvas({windowX * sx, windowY * sy});
}

void WindowEvents::setPaused(bool paused) {
    // Going to the background and being minimized can both report one pause; the second changes
    // nothing.
    if (paused == paused_) return;
    paused_ = paused;
    // Each change flips paused_, so one still waiting is always the opposite of the new one and
    // the two cancel: paused and resumed before takePause leaves None.
    pause_ = pause_ == Pause::None ? (paused ? Pause::Paused : Pause::Resumed) : Pause::None;
}

WindowEvents::Pause WindowEvents::takePause() {
    // Taking clears it, so each change is handed out once.
    Pause taken = pause_;
    pause_ = Pause::None;
    return taken;
}

void WindowEvents::handleKey(const SDL_KeyboardEvent& key, Input& input) {
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            // A held key goes back once, while backspace below accepts repeats so that holding it
            // keeps erasing.
            if (!key.repeat) input.backPressed = true;
            break;
        case SDLK_BACKSPACE:
            input.erase = true;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            input.submit = true;
            break;
        case SDLK_F11:
            if (!key.repeat) {
                // The desktop flag includes the plain fullscreen bit, so this is true in either
                // kind of fullscreen.
                bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            break;
        default:
            break;
    }
}

void WindowEvents::handle(const SDL_Event& event, Input& input, const Letterbox& screen) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setPaused(false);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) setPaused(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) setPaused(false);
            break;
        case SDL_KEYDOWN:
            handleKey(event.key, input);
            break;
        case SDL_TEXTINPUT:
            // Appended, as several text events may arrive before the input is read.
            input.typed += event.text.text;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Fingers are read as fingers; the mouse events SDL makes from them are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_X1 && down) input.backPressed = true;
            if (event.button.button != SDL_BUTTON_LEFT) break;
            Vec2 at = toCanvas(static_cast<float>(event.button.x),
                               static_cast<float>(event.button.y), screen);
            down ? pointer_.press(at) : pointer_.release(at);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer_.move(toCanvas(static_cast<float>(event.motion.x),
                                   static_cast<float>(event.motion.y), screen));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Scaling by the output size directly needs no window size: 0.5 across 1600 pixels is
            // 800.
            const SDL_TouchFingerEvent& f = event.tfinger;
            // Finger positions are fractions of the window.
            Vec2 at = screen.toCanvas({f.x * screen.screenWidth, f.y * screen.screenHeight});
            // One finger is followed at a time. If finger 7 is down and 9 lands, 9 fails this test
            // and the id check below, so it is ignored; after 7 lifts, only a new touch presses
            // again.
            if (event.type == SDL_FINGERDOWN && !fingerDown_) {
                fingerDown_ = true;
                finger_ = f.fingerId;
                pointer_.press(at);
            } else if (fingerDown_ && f.fingerId == finger_) {
                if (event.type == SDL_FINGERUP) {
                    fingerDown_ = false;
                    pointer_.release(at);
                } else {
                    pointer_.move(at);
                }
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace engine::sdl
