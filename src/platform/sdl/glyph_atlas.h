#pragma once
// The glyphs of one font at one pixel size, each rendered once into a shared page of pixels
// (white, with its coverage as alpha), with the metrics that place it.
#include <unordered_map>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

struct Glyph {
    int page = -1;    // -1: nothing to draw (a space, or a glyph the font lacks)
    SDL_Rect rect{};  // where it lies on its page
    int offset = 0;   // from the pen to the rect's left edge
    int advance = 0;  // how far the pen moves after it
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(TTF_Font* font);

    const Glyph& glyph(char32_t codePoint);
    int kerning(char32_t before, char32_t after) const;
    const SDL_Surface* page(int index) const { return pages_[static_cast<size_t>(index)].get(); }
    int lineSkip() const { return lineSkip_; }
    int height() const { return height_; }
    size_t bytes() const;

private:
    void place(Glyph& glyph, SDL_Surface& rendered);

    TTF_Font* font_;
    int lineSkip_, height_;
    int pageSide_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<SurfacePtr> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // the free corner of the last page
};

}  // namespace engine::sdl
