#pragma once
// Draws the scene onto an SDL renderer: the canvas letterboxed on the renderer's output, then
// every active image, sprite, text and input field in hierarchy order, each tinted by its colour
// and the opacity it inherits, rotated and scaled with its box.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/resources.h"

#include "platform/sdl/picture_cache.h"
#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_cache.h"

namespace engine {
class Scene;
class Object;
struct WorldBox;
}  // namespace engine

namespace engine::sdl {

struct Rgb {
    Uint8 r, g, b;
};
inline constexpr Rgb kBarColor{12, 10, 16};     // outside the canvas
inline constexpr Rgb kCanvasColor{32, 28, 40};  // the canvas where nothing is drawn

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const Resources& resources, const FontPaths& fonts);
    // One with nothing to draw on yet: its pictures can be started before the renderer is made
    // (prepareFirstFrame), then attach gives it the renderer.
    SceneRenderer(const Resources& resources, const FontPaths& fonts);
    void attach(SDL_Renderer* renderer);

    // Starts making the pictures the scene shows now, at their size on an output of that size
    // in pixels, and the glyphs of its texts, while the window and its renderer are still
    // being made.
    void prepareFirstFrame(const Scene& scene, int outputWidth, int outputHeight);

    // Clears the output and draws the scene; the caller presents it when this says it is whole.
    // A picture with nothing made to draw it is waited for, a few milliseconds at a time: a
    // frame still without it is not whole, and is not to be shown (the one before stays on
    // screen); after a few such frames it is waited for to the end. One whose exact raster is
    // still being made is drawn from the nearest raster made, scaled, or with
    // `waitForExactPictures` waited for too (screenshots), and then every frame is whole.
    bool draw(const Scene& scene, bool waitForExactPictures = true);

    // Where the canvas lies on the output, as of the last draw.
    const Letterbox& letterbox() const { return screen_; }
    const TextCache& texts() const { return texts_; }
    const PictureCache& pictures() const { return pictures_; }
    // What the last frame drew: the pictures (as the objects name them), and how many pictures
    // it had nothing to draw with.
    const std::vector<std::string_view>& drawnPictures() const { return drawn_; }
    int missedPictures() const { return missed_; }
    // How many texts the last frame drew part of, as they were being typed.
    int typingTexts() const { return typing_; }

private:
    void prepareAhead();
    void drawObject(const Object& object, const WorldBox& box);
    void drawPicture(std::string_view picture, const Color& color, bool preserveAspect,
                     const WorldBox& box, const void* site);
    void drawRaster(const PictureCache::Picture& picture, const ScreenQuad& quad,
                    const Color& color, float alpha);
    void drawText(std::string_view text, std::string_view typingTowards, FontFace face,
                  float fontSize, const Color& color, HAlign align, VAlign valign, bool wrap,
                  const WorldBox& box);
    void drawShownLines(const TextCache::Rendered& rendered, const ScreenQuad& quad,
                        const Color& color, float alpha);
    void drawQuad(SDL_Texture* texture, const ScreenQuad& quad, const Color& color, float alpha);

    SDL_Renderer* renderer_;
    const Resources& resources_;
    PictureCache pictures_;
    TextCache texts_;
    std::vector<std::string_view> drawn_;
    std::string fieldShown_;  // an input field's words and caret, kept for its room
    int missed_ = 0;
    int held_ = 0;  // frames in a row that were not whole
    int typing_ = 0;
    bool planning_ = false;  // pictures are asked for, nothing is drawn
    TexturePtr white_;       // a plain rectangle is this pixel, tinted
    Letterbox screen_;
    struct FirstText {
        std::string text;
        FontFace face;
        int pixelSize;
    };
    std::vector<FirstText> firstTexts_;
#if LOVELINES_RASTER_THREADS
    std::jthread warming_;  // the first frame's glyphs, until attach; last, so it ends first
#endif
};

}  // namespace engine::sdl
