#include "platform/sdl/window_runner.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/window_events.h"
#include "platform/ui.h"

namespace engine {
namespace {
constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kLongestFrame = 0.1;  // a stall (a drag of the window) is not a leap in time

sdl::RendererPtr makeRenderer(SDL_Window* window, bool software) {
    if (!software) {
        sdl::RendererPtr gpu(
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (gpu) return gpu;
        log("No GPU renderer (" + sdl::lastError() + "); drawing in software");
    }
    return sdl::RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

bool fieldFocused(const Scene& scene) {
    bool focused = false;
    scene.visitActive([&focused](Object& o) {
        if (auto* field = o.get<InputField>(); field && field->focused) focused = true;
    });
    return focused;
}
}  // namespace

int runWindow(Scene& scene, const WindowOptions& options) {
    sdl::Subsystems video(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdl::TtfLibrary ttf;
    if (!video.ok() || !ttf.ok()) {
        log("Cannot start the window: " + sdl::lastError());
        return 1;
    }
    // The first frame's logic runs before the window is made, and its pictures are made on the
    // raster threads meanwhile: opening the window and its renderer is most of a start. The
    // drawing goes before the renderer it draws with.
    sdl::WindowPtr window;
    sdl::RendererPtr renderer;
    sdl::SceneRenderer draw(scene.resources(),
                            {options.fontFolder + "/Body.ttf", options.fontFolder + "/Title.ttf"});
    scene.frame(0);
    draw.prepareFirstFrame(scene, options.width, options.height);

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        log("Cannot open a window: " + sdl::lastError());
        return 1;
    }
    SDL_SetWindowMinimumSize(window.get(), 180, 320);
    renderer = makeRenderer(window.get(), options.softwareRenderer);
    if (!renderer) {
        log("Cannot draw in the window: " + sdl::lastError());
        return 1;
    }
    draw.attach(renderer.get());
    sdl::WindowEvents events(window.get());
    SDL_StopTextInput();
    bool typing = false;

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    bool presented = false;
    Uint64 last = SDL_GetPerformanceCounter();
    while (!scene.application().quitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) events.handle(event, scene.input(), draw.letterbox());
        if (events.quit()) break;
        switch (events.takePause()) {
            case sdl::WindowEvents::Pause::Paused:
                scene.appPause(true);
                break;
            case sdl::WindowEvents::Pause::Resumed:
                scene.appPause(false);
                break;
            case sdl::WindowEvents::Pause::None:
                break;
        }

        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / ticksPerSecond;
        last = now;
        if (presented) {
            events.pointer().beginFrame(scene.input());
            scene.frame(std::min(elapsed, kLongestFrame));
        }

        if (bool wanted = fieldFocused(scene); wanted != typing) {
            typing = wanted;
            typing ? SDL_StartTextInput() : SDL_StopTextInput();
        }
        // Pictures still being made at their exact size are drawn from the nearest one made; a
        // frame that lacks a picture altogether is not shown, the one before stays.
        if (draw.draw(scene, false)) {
            SDL_RenderPresent(renderer.get());
            if (!presented) {
                presented = true;
                if (options.firstFramePresented) options.firstFramePresented();
            }
        }

        // Without vsync (software, or a display faster than 60 Hz) hold the frame rate.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
        if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
    }
    return 0;
}

}  // namespace engine
