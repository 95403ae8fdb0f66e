#include "platform/headless/offscreen_canvas.h"

#include "platform/layout.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_handles.h"

namespace engine::headless {

struct OffscreenCanvas::State {
    const Resources& resources;
    std::string fontFolder;
    sdl::TtfLibrary ttf;
    sdl::SurfacePtr surface;
    sdl::RendererPtr renderer;
    std::unique_ptr<sdl::SceneRenderer> draw;
    std::string problem;

    State(const Resources& r, std::string fonts) : resources(r), fontFolder(std::move(fonts)) {}

    // Made on the first screenshot, so runs that take none pay nothing.
    bool ready() {
        if (draw) return true;
        if (!problem.empty()) return false;
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasSize.x),
                                                     static_cast<int>(kCanvasSize.y), 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
        if (surface) renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        if (!surface || !renderer || !ttf.ok()) {
            problem = "cannot draw off screen: " + sdl::lastError();
            return false;
        }
        draw = std::make_unique<sdl::SceneRenderer>(
            renderer.get(), resources,
            sdl::FontPaths{fontFolder + "/Body.ttf", fontFolder + "/Title.ttf"});
        return true;
    }
};

OffscreenCanvas::OffscreenCanvas(const Resources& resources, const std::string& fontFolder)
    : state_(std::make_unique<State>(resources, fontFolder)) {}

OffscreenCanvas::~OffscreenCanvas() = default;

std::optional<std::string> OffscreenCanvas::screenshot(const Scene& scene,
                                                       const std::string& file) {
    State& s = *state_;
    if (!s.ready()) return s.problem;
    s.draw->draw(scene);
    SDL_RenderFlush(s.renderer.get());
    if (IMG_SavePNG(s.surface.get(), file.c_str()) != 0)
        return "cannot write " + file + ": " + IMG_GetError();
    return std::nullopt;
}

}  // namespace engine::headless
