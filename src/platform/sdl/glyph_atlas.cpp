#include "platform/sdl/glyph_atlas.h"

#include <algorithm>

namespace engine::sdl {
namespace {
// A page holds about a hundred glyphs of its font's size: what a chapter's texts use, so a
// small size does not hold a large page.
int pageSideFor(int fontHeight) { return std::clamp((fontHeight * 10 + 63) / 64 * 64, 128, 512); }
}  // namespace

GlyphAtlas::GlyphAtlas(TTF_Font* font)
    : font_(font),
      lineSkip_(TTF_FontLineSkip(font)),
      height_(TTF_FontHeight(font)),
      pageSide_(pageSideFor(height_)) {}

size_t GlyphAtlas::bytes() const {
    return pages_.size() * static_cast<size_t>(pageSide_) * static_cast<size_t>(pageSide_) * 4 +
           glyphs_.size() * sizeof(Glyph);
}

int GlyphAtlas::kerning(char32_t before, char32_t after) const {
    if (before == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(font_, before, after);
}

const Glyph& GlyphAtlas::glyph(char32_t codePoint) {
    auto [it, fresh] = glyphs_.try_emplace(codePoint);
    Glyph& glyph = it->second;
    if (!fresh) return glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
        return glyph;
    glyph.advance = advance;
    // Rendered alone, the glyph's pen starts where its left edge would be clipped off.
    glyph.offset = std::min(0, minX);
    if (maxX <= minX || maxY <= minY) return glyph;
    SDL_Color white{255, 255, 255, 255};
    SurfacePtr rendered(TTF_RenderGlyph32_Blended(font_, codePoint, white));
    if (rendered) place(glyph, *rendered);
    return glyph;
}

// Shelf packing: glyphs side by side in rows as tall as the font, a new page when one is full.
void GlyphAtlas::place(Glyph& glyph, SDL_Surface& rendered) {
    const int w = std::min(rendered.w, pageSide_), h = std::min(rendered.h, pageSide_);
    if (pages_.empty() || shelfX_ + w > pageSide_) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + h > pageSide_) {
        SurfacePtr page(
            SDL_CreateRGBSurfaceWithFormat(0, pageSide_, pageSide_, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!page) return;
        SDL_FillRect(page.get(), nullptr, 0x00FFFFFF);
        pages_.push_back(std::move(page));
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    SDL_Rect at{shelfX_, shelfY_, w, h};
    SDL_Rect from{0, 0, w, h};
    SDL_SetSurfaceBlendMode(&rendered, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(&rendered, &from, pages_.back().get(), &at);
    glyph.page = static_cast<int>(pages_.size()) - 1;
    glyph.rect = at;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
}

}  // namespace engine::sdl
