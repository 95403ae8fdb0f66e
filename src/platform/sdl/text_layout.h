#pragma once
// A text laid out once: code points placed on lines (wrapped at spaces to a width, a word longer
// than the width broken where it overflows, a new line at each '\n'), each line aligned in the
// block. The same layout serves any prefix of the text: a prefix shows the glyphs it holds where
// the whole text puts them, so a line being typed never re-wraps.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/sdl/glyph_atlas.h"
#include "platform/ui.h"

namespace engine::sdl {

// The widest and tallest block laid out, in pixels: as large as a texture may commonly be, and
// far beyond any screen. What lies past it is not drawn.
inline constexpr int kLargestBlock = 16384;

struct TextLayout {
    struct Placed {
        int x;         // the pen, from the block's left edge
        int reach;     // the right edge drawn so far on its line, this glyph included
        uint32_t end;  // the text's bytes up to and including this code point
    };
    struct Line {
        int top = 0;
        int left = 0;                  // the leftmost pixel drawn
        int width = 0;                 // drawn, from the pen's start
        uint32_t first = 0, last = 0;  // its glyphs, [first, last)
    };
    std::vector<Placed> glyphs;
    std::vector<Line> lines;
    int width = 0, height = 0;
    bool cut = false;  // the text ran past kLargestBlock: its glyphs stop there

    // The block's right edge over the glyphs of `line` that the first `bytes` of the text hold;
    // the line's left edge when it holds none of them.
    int reachWithin(const Line& line, size_t bytes) const;
};

// `wrapWidth` 0: lines break only at '\n'. `glyphs`, when given, receives each placed code
// point's glyph (in the atlas, valid while it is) for compose. Laid out into `layout`, what it
// held goes and its buffers' room is used again.
void layOut(GlyphAtlas& atlas, std::string_view text, int wrapWidth, HAlign align,
            TextLayout& layout, std::vector<const Glyph*>* glyphs = nullptr);
TextLayout layOut(GlyphAtlas& atlas, std::string_view text, int wrapWidth, HAlign align,
                  std::vector<const Glyph*>* glyphs = nullptr);

// The whole block's pixels (white, coverage as alpha), or null for an empty one.
SurfacePtr compose(const TextLayout& layout, const std::vector<const Glyph*>& glyphs,
                   const GlyphAtlas& atlas);

}  // namespace engine::sdl
