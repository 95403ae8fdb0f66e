#include "platform/sdl/glyph_atlas.h"

#include <algorithm>

namespace engine::sdl {
namespace {
constexpr int kPageSize = 512;
}

GlyphAtlas::GlyphAtlas(TTF_Font* font)
    : font_(font), lineSkip_(TTF_FontLineSkip(font)), height_(TTF_FontHeight(font)) {}

size_t GlyphAtlas::bytes() const {
    return pages_.size() * size_t{kPageSize} * kPageSize * 4 + glyphs_.size() * sizeof(Glyph);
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
    const int w = std::min(rendered.w, kPageSize), h = std::min(rendered.h, kPageSize);
    if (pages_.empty() || shelfX_ + w > kPageSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + h > kPageSize) {
        SurfacePtr page(
            SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_ARGB8888));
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
