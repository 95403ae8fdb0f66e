#pragma once
// Draws the scene onto an SDL renderer: the canvas letterboxed on the renderer's output, then
// every active image, sprite, text and input field in hierarchy order, each tinted by its colour
// and the opacity it inherits, rotated and scaled with its box.
#include <memory>

#include "platform/sdl/picture_cache.h"
#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_cache.h"

namespace engine {
class Scene;
class Object;
class Resources;
struct WorldBox;
}  // namespace engine

namespace engine::sdl {

struct Rgb {
    Uint8 r, g, b;
};
inline constexpr Rgb kBarColor{12, 10, 16};      // outside the canvas
inline constexpr Rgb kCanvasColor{32, 28, 40};   // the canvas where nothing is drawn

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const Resources& resources, const FontPaths& fonts);

    // Clears the output and draws the scene; the caller presents. Pictures new to the frame are
    // rasterised and drawn, or with `waitForNewPictures` false left out until the next frame.
    void draw(const Scene& scene, bool waitForNewPictures = true);

    // Where the canvas lies on the output, as of the last draw.
    const Letterbox& letterbox() const { return screen_; }
    const TextCache& texts() const { return texts_; }
    const PictureCache& pictures() const { return pictures_; }

private:
    void drawObject(const Object& object, const WorldBox& box);
    void drawPicture(std::string_view picture, const Color& color, bool preserveAspect,
                     const WorldBox& box, const void* site);
    void drawRaster(const PictureCache::Picture& picture, const ScreenQuad& quad,
                    const Color& color, float alpha);
    void drawText(std::string_view text, FontFace face, float fontSize, const Color& color,
                  HAlign align, VAlign valign, bool wrap, const WorldBox& box);
    void drawQuad(SDL_Texture* texture, const ScreenQuad& quad, const Color& color, float alpha);

    SDL_Renderer* renderer_;
    const Resources& resources_;
    PictureCache pictures_;
    TextCache texts_;
    TexturePtr white_;  // a plain rectangle is this pixel, tinted
    Letterbox screen_;
};

}  // namespace engine::sdl
