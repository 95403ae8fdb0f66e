#include "platform/sdl/text_layout.h"

#include <algorithm>

#include "platform/utf8.h"

namespace engine::sdl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Room for a story line's lines from the first, so a layout made again for another keeps it.
constexpr size_t kLinesRoom = 8;
constexpr size_t kMostReserved = 4096;

char32_t decode(std::string_view text, size_t at, size_t size) {
    auto byte = [&](size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[at + i]));
    };
    switch (size) {
        case 1:
            return byte(0) < 0x80 ? byte(0) : kReplacement;
        case 2:
            return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        case 3:
            return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        default:
            return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
                   (byte(3) & 0x3F);
    }
}

// The right edge of what a glyph draws at pen `x`; a glyph that draws nothing reaches nowhere.
int rightOf(const Glyph& g, int x) { return g.page < 0 ? 0 : x + g.offset + g.rect.w; }

}  // namespace

int TextLayout::reachWithin(const Line& line, size_t bytes) const {
    auto begin = glyphs.begin() + line.first, end = glyphs.begin() + line.last;
    auto after =
        std::upper_bound(begin, end, bytes, [](size_t n, const Placed& p) { return n < p.end; });
    return after == begin ? line.left : std::max(line.left, std::prev(after)->reach);
}

TextLayout layOut(GlyphAtlas& atlas, std::string_view text, int wrapWidth, HAlign align,
                  std::vector<const Glyph*>* glyphs) {
    TextLayout layout;
    layOut(atlas, text, wrapWidth, align, layout, glyphs);
    return layout;
}

void layOut(GlyphAtlas& atlas, std::string_view text, int wrapWidth, HAlign align,
            TextLayout& layout, std::vector<const Glyph*>* glyphsOut) {
    std::vector<const Glyph*> local;
    std::vector<const Glyph*>& glyphs = glyphsOut ? *glyphsOut : local;
    glyphs.clear();
    layout.glyphs.clear();
    layout.lines.clear();
    layout.width = layout.height = 0;
    layout.cut = false;
    // No more code points than bytes: one allocation for any line the story shows, none in
    // room kept from before. A damaged script's huge text grows as far as it is drawn.
    const size_t room = std::min(text.size(), kMostReserved);
    glyphs.reserve(room);
    layout.glyphs.reserve(room);
    layout.lines.reserve(kLinesRoom);
    const Glyph& space = atlas.glyph(' ');
    uint32_t lineStart = 0;
    int x = 0;
    char32_t previous = 0;
    uint32_t lastSpace = UINT32_MAX;  // the last space on the current line: a place to break
    auto endLine = [&](uint32_t upTo) {
        int width = 0;
        for (uint32_t i = lineStart; i < upTo; ++i)
            width = std::max(width, rightOf(*glyphs[i], layout.glyphs[i].x));
        layout.lines.push_back({0, 0, width, lineStart, upTo});
        lineStart = upTo;
    };
    const int skip = atlas.lineSkip();
    // Whether the block could take one line more.
    auto roomBelow = [&] {
        return static_cast<int64_t>(layout.lines.size()) * skip + atlas.height() <= kLargestBlock;
    };
    for (size_t at = 0; at < text.size();) {
        const size_t size = utf8::codePointSize(text, at);
        const char32_t cp = decode(text, at, size);
        at += size;
        const auto index = static_cast<uint32_t>(layout.glyphs.size());
        if (cp == '\n') {
            // Kept as a glyph that draws nothing, so every byte of the text has its place.
            layout.glyphs.push_back({x, 0, static_cast<uint32_t>(at)});
            glyphs.push_back(&space);
            endLine(index + 1);
            x = 0;
            previous = 0;
            lastSpace = UINT32_MAX;
            if (!roomBelow()) {
                layout.cut = at < text.size();
                break;
            }
            continue;
        }
        const Glyph& g = atlas.glyph(cp);
        x += atlas.kerning(previous, cp);
        const int right = std::max(x + g.advance, rightOf(g, x));
        if (wrapWidth > 0 && cp != ' ' && right > wrapWidth && index > lineStart) {
            // Break after the line's last space, or, in a word longer than the line, here.
            const uint32_t next = lastSpace != UINT32_MAX ? lastSpace + 1 : index;
            endLine(next);
            if (!roomBelow()) {
                layout.glyphs.resize(next);
                glyphs.resize(next);
                layout.cut = true;
                break;
            }
            const int shift = next < index ? layout.glyphs[next].x : x;
            for (uint32_t i = next; i < index; ++i) layout.glyphs[i].x -= shift;
            x -= shift;
            lastSpace = UINT32_MAX;
        }
        if (std::max(x + g.advance, rightOf(g, x)) > kLargestBlock) {
            layout.cut = true;
            break;
        }
        layout.glyphs.push_back({x, 0, static_cast<uint32_t>(at)});
        glyphs.push_back(&g);
        if (cp == ' ') lastSpace = index;
        x += g.advance;
        previous = cp;
    }
    const auto count = static_cast<uint32_t>(layout.glyphs.size());
    if (count > lineStart || layout.lines.empty()) endLine(count);

    for (const TextLayout::Line& line : layout.lines)
        layout.width = std::max(layout.width, line.width);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        TextLayout::Line& line = layout.lines[i];
        line.top = static_cast<int>(i) * skip;
        const int room = layout.width - line.width;
        const int shift = align == HAlign::Center ? room / 2 : align == HAlign::Right ? room : 0;
        int reach = 0, left = layout.width;
        for (uint32_t n = line.first; n < line.last; ++n) {
            TextLayout::Placed& p = layout.glyphs[n];
            p.x += shift;
            if (glyphs[n]->page >= 0) {
                reach = std::max(reach, rightOf(*glyphs[n], p.x));
                left = std::min(left, p.x + glyphs[n]->offset);
            }
            p.reach = reach;
        }
        line.left = std::clamp(left, 0, layout.width);
    }
    layout.height = layout.lines.empty()
                        ? 0
                        : static_cast<int>(layout.lines.size() - 1) * skip + atlas.height();
}

SurfacePtr compose(const TextLayout& layout, const std::vector<const Glyph*>& glyphs,
                   const GlyphAtlas& atlas) {
    if (layout.width <= 0 || layout.height <= 0) return nullptr;
    SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32,
                                                    SDL_PIXELFORMAT_ARGB8888));
    if (!block) return nullptr;
    // White everywhere, so the edges of the glyphs blended in keep their colour.
    SDL_FillRect(block.get(), nullptr, 0x00FFFFFF);
    for (const TextLayout::Line& line : layout.lines) {
        for (uint32_t i = line.first; i < line.last; ++i) {
            const Glyph& g = *glyphs[i];
            if (g.page < 0) continue;
            auto* page = const_cast<SDL_Surface*>(atlas.page(g.page));
            SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_BLEND);
            SDL_Rect from = g.rect;
            SDL_Rect to{layout.glyphs[i].x + g.offset, line.top, from.w, from.h};
            SDL_BlitSurface(page, &from, block.get(), &to);
        }
    }
    return block;
}

}  // namespace engine::sdl
