#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/layout.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace engine::sdl {
namespace {
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// Input fields without a label of their own show what was typed in this style.
constexpr Color kFieldTextColor{0.1f, 0.1f, 0.12f, 1};
constexpr float kFieldTextShare = 0.5f;  // of the field's height

// How long a frame waits for a picture it has nothing to draw with, and how many frames in a row
// may go unshown for it before one waits to the end (a worker is always finishing it).
constexpr double kPictureWaitSeconds = 0.006;
constexpr int kMostHeldFrames = 30;
constexpr double kNoWaitLimit = std::numeric_limits<double>::infinity();
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const Resources& resources,
                             const FontPaths& fonts)
    : SceneRenderer(resources, fonts) {
    attach(renderer);
}

SceneRenderer::SceneRenderer(const Resources& resources, const FontPaths& fonts)
    : renderer_(nullptr),
      resources_(resources),
      pictures_(nullptr, resources),
      texts_(nullptr, fonts) {
    // A frame's pictures fit without growing the list.
    drawn_.reserve(64);
}

void SceneRenderer::attach(SDL_Renderer* renderer) {
#if LOVELINES_RASTER_THREADS
    if (warming_.joinable()) warming_.join();
#endif
    firstTexts_ = {};
    renderer_ = renderer;
    pictures_.setRenderer(renderer);
    texts_.setRenderer(renderer);
    white_.reset(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
    if (white_) {
        Uint32 pixel = 0xFFFFFFFF;
        SDL_UpdateTexture(white_.get(), nullptr, &pixel, sizeof pixel);
        SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    screen_ = Letterbox::fit(width, height);
}

// The same walk as a frame's, asking for each picture where it would be drawn.
void SceneRenderer::prepareFirstFrame(const Scene& scene, int outputWidth, int outputHeight) {
    screen_ = Letterbox::fit(outputWidth, outputHeight);
    planning_ = true;
    prepareAhead();
    visitDrawOrder(scene, [this](Object& object, const WorldBox& box) { drawObject(object, box); });
    planning_ = false;
    // Opening the fonts at their sizes and drawing their glyphs is most of the first frame's
    // own work: done while the window opens, the first draw only places them.
    auto warm = [this] {
        for (const FirstText& t : firstTexts_) texts_.warm(t.text, t.face, t.pixelSize);
    };
#if LOVELINES_RASTER_THREADS
    if (!firstTexts_.empty()) warming_ = std::jthread(warm);
#else
    warm();
#endif
}

bool SceneRenderer::draw(const Scene& scene, bool waitForExactPictures) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    screen_ = Letterbox::fit(width, height);

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, 255);
    SDL_RenderClear(renderer_);
    Letterbox::Area area = screen_.canvasArea();
    SDL_Rect canvas{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                    static_cast<int>(std::lround(area.w)), static_cast<int>(std::lround(area.h))};
    // Nothing spills into the bars.
    SDL_RenderSetClipRect(renderer_, &canvas);

    auto drawAll = [&] {
        drawn_.clear();
        missed_ = 0;
        typing_ = 0;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, kCanvasColor.r, kCanvasColor.g, kCanvasColor.b, 255);
        SDL_RenderFillRect(renderer_, &canvas);
        visitDrawOrder(scene,
                       [this](Object& object, const WorldBox& box) { drawObject(object, box); });
    };
    prepareAhead();
    drawAll();
    // A picture seen for the first time is waited for on the raster threads, then the frame is
    // drawn again with it in. The wait is short while the frame before can stay on screen.
    const bool mayHold = !waitForExactPictures && held_ < kMostHeldFrames;
    const PictureCache::Finished missing =
        pictures_.finishMissing(mayHold ? kPictureWaitSeconds : kNoWaitLimit);
    bool again = missing.waited && missing.whole;
    if (waitForExactPictures) again = pictures_.finishAll() || again;
    if (again) drawAll();
    held_ = missing.whole ? 0 : held_ + 1;

    SDL_RenderSetClipRect(renderer_, nullptr);
    pictures_.endFrame();
    texts_.endFrame();
    return missing.whole;
}

// The pictures the game said it will show soon are made now, off the main thread.
void SceneRenderer::prepareAhead() {
    resources_.takePrepared([this](const Resources::Prepared& p) {
        std::optional<Vec2> size = p.canvasSize ? p.canvasSize : resources_.pictureSize(p.resource);
        if (size) pictures_.prepare(p.resource, size->x * screen_.scale, size->y * screen_.scale);
    });
}

void SceneRenderer::drawObject(const Object& object, const WorldBox& box) {
    if (box.alpha <= 0) return;
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        const Component* c = component.get();
        if (auto* image = dynamic_cast<const Image*>(c)) {
            drawPicture(image->picture, image->color, image->preserveAspect, box, c);
        } else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
            drawPicture(sprite->picture, sprite->color, false, box, c);
        } else if (auto* text = dynamic_cast<const Text*>(c)) {
            drawText(text->text, text->typingTowards, text->face, text->fontSize, text->color,
                     text->align, text->valign, text->wrap, box);
        } else if (auto* field = dynamic_cast<const InputField*>(c); field && !object.get<Text>()) {
            bool empty = field->text.empty();
            fieldShown_ = empty ? field->placeholder : field->text;
            if (field->focused) fieldShown_ += '|';
            Color color = kFieldTextColor;
            if (empty) color.a *= 0.5f;
            drawText(fieldShown_, {}, FontFace::Body, box.size.y * kFieldTextShare, color,
                     HAlign::Left, VAlign::Middle, false, box);
        }
    }
}

void SceneRenderer::drawPicture(std::string_view picture, const Color& color, bool preserveAspect,
                                const WorldBox& box, const void* site) {
    float alpha = color.a * box.alpha;
    if (alpha <= 0 || (planning_ && picture.empty())) return;
    Vec2 lo = box.localMin(), hi = box.localMax();
    if (picture.empty()) {
        ScreenQuad quad = placeOnScreen(box, lo, hi, screen_);
        if (quad.angle != 0) return drawQuad(white_.get(), quad, color, alpha);
        // A plain fill: no texture to stretch, and no blending when it is opaque.
        SDL_SetRenderDrawBlendMode(renderer_, alpha < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b),
                               channel(alpha));
        SDL_FRect rect{quad.center.x - quad.width * 0.5f, quad.center.y - quad.height * 0.5f,
                       quad.width, quad.height};
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    if (preserveAspect) {
        if (auto own = resources_.pictureSize(picture); own && own->x > 0 && own->y > 0) {
            float fit = std::min((hi.x - lo.x) / own->x, (hi.y - lo.y) / own->y);
            Vec2 half = *own * (fit * 0.5f), mid = (lo + hi) * 0.5f;
            lo = mid - half;
            hi = mid + half;
        }
    }
    ScreenQuad quad = placeOnScreen(box, lo, hi, screen_);
    if (quad.width < 0.5f || quad.height < 0.5f) return;
    // Its size once a scale tween of it or its parents has ended.
    Vec2 resting = (hi - lo) * screen_.scale;
    if (planning_) {
        pictures_.prepare(picture, quad.width, quad.height);
        return;
    }
    PictureCache::Picture shown =
        pictures_.get(picture, quad.width, quad.height, site, resting.x, resting.y);
    if (!shown.texture) {
        ++missed_;
        return;
    }
    drawn_.push_back(picture);
    drawRaster(shown, quad, color, alpha);
}

void SceneRenderer::drawRaster(const PictureCache::Picture& picture, const ScreenQuad& quad,
                               const Color& color, float alpha) {
    const PictureCache::Layout& layout = picture.layout;
    const SDL_Rect& crop = layout.crop;
    SDL_Texture* texture = picture.texture;
    SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(texture, channel(alpha));
    const bool upright = quad.angle == 0 && !quad.flipX;
    // Blending an opaque picture changes nothing but costs a software renderer dearly.
    SDL_SetTextureBlendMode(
        texture, layout.opaque && alpha >= 1 && upright ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (layout.exact && upright) {
        // Whole pixels at the raster's own size: an unscaled copy.
        SDL_Rect dest{static_cast<int>(std::lround(quad.center.x - layout.width * 0.5f)) + crop.x,
                      static_cast<int>(std::lround(quad.center.y - layout.height * 0.5f)) + crop.y,
                      crop.w, crop.h};
        SDL_RenderCopy(renderer_, texture, nullptr, &dest);
        return;
    }
    // The visible part where it lies in the whole quad (mirrored with it).
    const float sx = quad.width / layout.width, sy = quad.height / layout.height;
    const int left = quad.flipX ? layout.width - crop.x - crop.w : crop.x;
    SDL_FRect dest{quad.center.x - quad.width * 0.5f + left * sx,
                   quad.center.y - quad.height * 0.5f + crop.y * sy, crop.w * sx, crop.h * sy};
    if (upright) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &dest);
        return;
    }
    SDL_FPoint pivot{quad.center.x - dest.x, quad.center.y - dest.y};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dest, quad.angle, &pivot,
                      quad.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SceneRenderer::drawText(std::string_view text, std::string_view typingTowards, FontFace face,
                             float fontSize, const Color& color, HAlign align, VAlign valign,
                             bool wrap, const WorldBox& box) {
    float alpha = color.a * box.alpha;
    if (text.empty() || alpha <= 0) return;
    Vec2 scale = screenScale(box, screen_);
    float sx = std::abs(scale.x), sy = scale.y;
    if (sx < 1e-3f || sy < 1e-3f) return;
    int pixelSize = static_cast<int>(std::lround(fontSize * sy));
    if (pixelSize < 1) return;
    if (planning_) {
        const bool typed = typingTowards.starts_with(text);
        firstTexts_.push_back({std::string(typed ? typingTowards : text), face, pixelSize});
        return;
    }
    Vec2 lo = box.localMin(), hi = box.localMax();
    int wrapWidth = wrap ? std::max(1, static_cast<int>(std::lround((hi.x - lo.x) * sx))) : 0;
    TextCache::Rendered rendered =
        texts_.get(text, typingTowards, face, pixelSize, wrapWidth, align);
    if (!rendered.texture) return;

    // The block's size in the box's own units, placed by the alignments (y grows upwards).
    float w = rendered.width / sx, h = rendered.height / sy;
    float left = align == HAlign::Left    ? lo.x
                 : align == HAlign::Right ? hi.x - w
                                          : (lo.x + hi.x - w) * 0.5f;
    float top = valign == VAlign::Top      ? hi.y
                : valign == VAlign::Bottom ? lo.y + h
                                           : (lo.y + hi.y + h) * 0.5f;
    ScreenQuad quad = placeOnScreen(box, {left, top - h}, {left + w, top}, screen_);
    quad.width = static_cast<float>(rendered.width);
    quad.height = static_cast<float>(rendered.height);
    if (quad.angle == 0) {
        // Glyphs on whole pixels stay crisp.
        quad.center.x = std::round(quad.center.x - quad.width * 0.5f) + quad.width * 0.5f;
        quad.center.y = std::round(quad.center.y - quad.height * 0.5f) + quad.height * 0.5f;
    }
    if (rendered.whole) return drawQuad(rendered.texture, quad, color, alpha);
    ++typing_;
    drawShownLines(rendered, quad, color, alpha);
}

// A text being typed: of its whole block, each line up to the last glyph typed.
void SceneRenderer::drawShownLines(const TextCache::Rendered& rendered, const ScreenQuad& quad,
                                   const Color& color, float alpha) {
    SDL_Texture* texture = rendered.texture;
    const TextLayout& layout = *rendered.layout;
    SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(texture, channel(alpha));
    const float left = quad.center.x - quad.width * 0.5f, top = quad.center.y - quad.height * 0.5f;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLayout::Line& line = layout.lines[i];
        if (line.first < line.last && layout.glyphs[line.first].end > rendered.shown) break;
        const int reach = layout.reachWithin(line, rendered.shown);
        const int bottom = i + 1 < layout.lines.size() ? layout.lines[i + 1].top : layout.height;
        SDL_Rect from{line.left, line.top, reach - line.left, bottom - line.top};
        if (from.w <= 0 || from.h <= 0) continue;
        SDL_FRect dest{left + static_cast<float>(from.x), top + static_cast<float>(from.y),
                       static_cast<float>(from.w), static_cast<float>(from.h)};
        if (quad.angle == 0) {
            SDL_RenderCopyF(renderer_, texture, &from, &dest);
        } else {
            SDL_FPoint pivot{quad.center.x - dest.x, quad.center.y - dest.y};
            SDL_RenderCopyExF(renderer_, texture, &from, &dest, quad.angle, &pivot, SDL_FLIP_NONE);
        }
    }
}

void SceneRenderer::drawQuad(SDL_Texture* texture, const ScreenQuad& quad, const Color& color,
                             float alpha) {
    if (!texture) return;
    SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(texture, channel(alpha));
    SDL_FRect dest{quad.center.x - quad.width * 0.5f, quad.center.y - quad.height * 0.5f,
                   quad.width, quad.height};
    if (quad.angle == 0 && !quad.flipX) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &dest);
    } else {
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dest, quad.angle, nullptr,
                          quad.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

}  // namespace engine::sdl
