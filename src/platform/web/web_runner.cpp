#include "platform/web/web_runner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/window_events.h"
#include "platform/ui.h"

namespace engine::web {
namespace {
constexpr double kLongestFrame = 0.1;  // a stalled tab is not a leap in time

// Set from the page (the browser's back gesture) between frames.
bool backRequested = false;

struct Loop {
    Scene& scene;
    BrowserOptions options;
    sdl::Subsystems video{SDL_INIT_VIDEO | SDL_INIT_EVENTS};
    sdl::TtfLibrary ttf;
    sdl::WindowPtr window;
    sdl::RendererPtr renderer;
    std::unique_ptr<sdl::SceneRenderer> draw;
    std::unique_ptr<sdl::WindowEvents> events;
    bool typing = false;
    bool presented = false;
    bool picturesPresented = false;
    bool hidden = false;
    double last = 0;

    Loop(Scene& s, BrowserOptions o) : scene(s), options(std::move(o)) {}
};

bool fieldFocused(const Scene& scene) {
    bool focused = false;
    scene.visitActive([&focused](Object& o) {
        if (auto* field = o.get<InputField>(); field && field->focused) focused = true;
    });
    return focused;
}

// The page stays where it is on the browser's back gesture: one entry of our own in the
// session history is taken back each time, and the game hears its back key.
void catchBackGesture() {
    // clang-format off
    EM_ASM({
        var arm = function() {
            if (history.state && history.state.lovelines) return;
            history.pushState({lovelines : true}, "");
        };
        // Browsers skip entries pushed without a gesture, so arm on the first tap.
        window.addEventListener('pointerdown', arm, {once : true});
        window.addEventListener('keydown', arm, {once : true});
        window.addEventListener('popstate', function() {
            Module._lovelines_back();
            history.pushState({lovelines : true}, "");
        });
    });
    // clang-format on
}

// Runs as the page is hidden or shown, while the frame loop is stopped, and as the page is left
// (a reload, a closed tab): the story saves its place now, not when the player comes back.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    bool hidden = event->hidden != 0;
    if (hidden == loop.hidden) return EM_FALSE;
    loop.hidden = hidden;
    if (hidden && loop.options.pausing)
        loop.options.pausing([&loop] { loop.scene.appPause(true); });
    else
        loop.scene.appPause(hidden);
    // No leap in time over the hidden spell.
    loop.last = emscripten_get_now();
    return EM_FALSE;
}

void frame(void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    Scene& scene = loop.scene;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Hiding and showing are taken from the page's own event, at once.
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_HIDDEN ||
                                              event.window.event == SDL_WINDOWEVENT_SHOWN))
            continue;
        loop.events->handle(event, scene.input(), loop.draw->letterbox());
    }
    if (std::exchange(backRequested, false)) scene.input().backPressed = true;

    double now = emscripten_get_now();
    double elapsed = loop.last > 0 ? (now - loop.last) / 1000 : 0;
    loop.last = now;
    loop.events->pointer().beginFrame(scene.input());
    scene.frame(std::min(elapsed, kLongestFrame));

    if (bool wanted = fieldFocused(scene); wanted != loop.typing) {
        loop.typing = wanted;
        loop.typing ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    // As in the window: a picture still being made at its exact size is drawn from the nearest.
    loop.draw->draw(scene, false);
    SDL_RenderPresent(loop.renderer.get());
    if (!loop.presented) {
        loop.presented = true;
        // clang-format off
        EM_ASM({ Module.lovelinesFirstFrame = performance.now(); });
        // clang-format on
        if (loop.options.firstFramePresented) loop.options.firstFramePresented();
    }
    // The time to the first frame a player sees pictures in, for the page (and its benchmark).
    if (!loop.picturesPresented && !loop.draw->drawnPictures().empty() &&
        loop.draw->missedPictures() == 0) {
        loop.picturesPresented = true;
        // clang-format off
        EM_ASM({ Module.lovelinesFirstPictureFrame = performance.now(); });
        // clang-format on
    }
    // For the page's tests: frames drawn, and how many times a text being typed came to its
    // end (a count, so a look between frames cannot miss one).
    // clang-format off
    EM_ASM({
        Module.lovelinesFrames = (Module.lovelinesFrames || 0) + 1;
        if (Module.lovelinesTypingWas && !$0)
            Module.lovelinesTypingsEnded = (Module.lovelinesTypingsEnded || 0) + 1;
        Module.lovelinesTypingWas = $0;
    }, loop.draw->typingTexts());
    // clang-format on
    if (scene.application().quitRequested()) {
        log("The game has ended; close the tab");
        // A page cannot close itself: say so over the last frame.
        // clang-format off
        EM_ASM({
            var line = document.getElementById('status');
            if (line) {
                line.textContent = 'The game has ended; close the tab to leave it.';
                line.style.display = 'block';
            }
        });
        // clang-format on
        emscripten_cancel_main_loop();
    }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lovelines_back() { backRequested = true; }

bool runInBrowser(Scene& scene, BrowserOptions options) {
    // Lives as long as the page: the frame loop and the page's callbacks hold it.
    static std::unique_ptr<Loop> running;
    running = std::make_unique<Loop>(scene, std::move(options));
    Loop& loop = *running;
    if (!loop.video.ok() || !loop.ttf.ok()) {
        log("Cannot start the canvas: " + sdl::lastError());
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The page's style sizes the canvas; SDL follows it, at the screen's pixel density.
    loop.window.reset(SDL_CreateWindow("Lovelines", SDL_WINDOWPOS_UNDEFINED,
                                       SDL_WINDOWPOS_UNDEFINED, 540, 960,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!loop.window) {
        log("Cannot open the canvas: " + sdl::lastError());
        return false;
    }
    loop.renderer.reset(SDL_CreateRenderer(loop.window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!loop.renderer) {
        log("No WebGL renderer (" + sdl::lastError() + "); drawing in software");
        loop.renderer.reset(SDL_CreateRenderer(loop.window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!loop.renderer) {
        log("Cannot draw on the canvas: " + sdl::lastError());
        return false;
    }
    loop.draw = std::make_unique<sdl::SceneRenderer>(
        loop.renderer.get(), scene.resources(),
        sdl::FontPaths{loop.options.fontFolder + "/Body.ttf",
                       loop.options.fontFolder + "/Title.ttf"});
    loop.events = std::make_unique<sdl::WindowEvents>(loop.window.get());
    SDL_StopTextInput();
    catchBackGesture();
    emscripten_set_visibilitychange_callback(&loop, EM_FALSE, visibilityChanged);
    emscripten_set_main_loop_arg(frame, &loop, 0, EM_FALSE);
    return true;
}

}  // namespace engine::web
