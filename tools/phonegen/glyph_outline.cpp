/*
 * Turns text into SVG path data from the outlines FreeType reads in a font file. Font::open sets
 * up the library and the face; after that each glyph is decomposed once through four callbacks
 * into drawing letters and points in font units, and kept in a cache. Measuring and drawing both
 * walk the text with the same kerning and advances, then scale by size over units per em, so
 * measured widths match what is drawn. The const methods still change the cache and the face's
 * glyph slot, so one Font must not be used by two threads at once.
 */
#include "glyph_outline.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstdio>

namespace phonegen {

struct Font::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first, because closing the library frees the faces that belong to it. The null
    // checks serve an open() that stopped halfway.
    ~Handles() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::unique_ptr<Font> Font::open(const std::string& path, std::string& error) {
    // Plain new, as std::make_unique cannot reach the private constructor. Each early return below
    // frees what was opened so far through this pointer.
    std::unique_ptr<Font> font(new Font());
    font->ft_ = std::make_unique<Handles>();
    if (FT_Init_FreeType(&font->ft_->library) != 0) {
        error = "cannot start FreeType";
        return nullptr;
    }
    if (FT_New_Face(font->ft_->library, path.c_str(), 0, &font->ft_->face) != 0) {
        error = "cannot read font " + path;
        return nullptr;
    }
    if (!FT_IS_SCALABLE(font->ft_->face)) {
        error = "font has no outlines: " + path;
        return nullptr;
    }
    font->unitsPerEm_ = font->ft_->face->units_per_EM;
    return font;
}

// Defined here and not in the header, because destroying the unique_ptr needs the complete Handles
// type.
Font::~Font() = default;

// Zero means the font has no glyph for the character; missing() and kerning() build on that.
unsigned Font::indexOf(char32_t c) const { return FT_Get_Char_Index(ft_->face, c); }

namespace {

struct Sink {
    std::vector<char>* ops;
    std::vector<double>* points;
    void add(char op, std::initializer_list<const FT_Vector*> pts) {
        ops->push_back(op);
        for (const FT_Vector* p : pts) {
            points->push_back(static_cast<double>(p->x));
            points->push_back(static_cast<double>(p->y));
        }
    }
};

// FreeType reports no end of a contour, only the start of the next one. So a start closes the
// contour before it, and glyph() closes the last. A nonzero return from any of these callbacks
// would stop the decomposition.
int moveTo(const FT_Vector* to, void* user) {
    auto* sink = static_cast<Sink*>(user);
    if (!sink->ops->empty()) sink->ops->push_back('Z');
    sink->add('M', {to});
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    static_cast<Sink*>(user)->add('L', {to});
    return 0;
}
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    static_cast<Sink*>(user)->add('Q', {control, to});
    return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    static_cast<Sink*>(user)->add('C', {c1, c2, to});
    return 0;
}

}  // namespace

// The reference stays valid while the cache grows, since std::map does not move its elements. A
// glyph that fails to load is cached empty with no advance, and is not tried again.
const Font::Glyph& Font::glyph(unsigned index) const {
    auto found = cache_.find(index);
    if (found != cache_.end()) return found->second;
    Glyph& g = cache_[index];
    // Unscaled and unhinted: the outline is scaled exactly by whoever draws it.
    if (FT_Load_Glyph(ft_->face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return g;
    FT_GlyphSlot slot = ft_->face->glyph;
    g.advance = static_cast<double>(slot->advance.x);
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return g;
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    Sink sink{&g.ops, &g.points};
    FT_Outline_Decompose(&slot->outline, &funcs, &sink);
    if (!g.ops.empty()) g.ops.push_back('Z');
    return g;
}

double Font::kerning(unsigned left, unsigned right) const {
    // Index 0 doubles as "no previous glyph", which is how width() and appendOutline() start a
    // text.
    if (!FT_HAS_KERNING(ft_->face) || left == 0 || right == 0) return 0;
    FT_Vector k{};
    if (FT_Get_Kerning(ft_->face, left, right, FT_KERNING_UNSCALED, &k) != 0) return 0;
    return static_cast<double>(k.x);
}

// Must advance the way appendOutline() does. With 1000 units per em, advances of 600 and 500 and a
// kerning of -50, size 30 gives 1050 * 30 / 1000 = 31.5.
double Font::width(std::u32string_view text, double size) const {
    double units = 0;
    unsigned prev = 0;
    for (char32_t c : text) {
        unsigned index = indexOf(c);
        units += kerning(prev, index) + glyph(index).advance;
        prev = index;
    }
    return units * size / unitsPerEm_;
}

double Font::capHeight(double size) const {
    const Glyph& h = glyph(indexOf(U'H'));
    double top = 0;
    // Points alternate x and y, so the odd entries are the heights.
    for (size_t i = 1; i < h.points.size(); i += 2) top = std::max(top, h.points[i]);
    if (top <= 0) top = unitsPerEm_ * 0.7;
    return top * size / unitsPerEm_;
}

void Font::appendOutline(std::u32string_view text, double x, double y, double size,
                         std::string& d) const {
    const double scale = size / unitsPerEm_;
    double pen = 0;
    unsigned prev = 0;
    for (char32_t c : text) {
        unsigned index = indexOf(c);
        pen += kerning(prev, index);
        prev = index;
        const Glyph& g = glyph(index);
        size_t p = 0;
        for (char op : g.ops) {
            d += op;
            // Coordinate pairs each letter consumes; 'Z' takes none. This has to agree with what
            // the callbacks stored, or p runs out of step.
            int pairs = op == 'M' || op == 'L' ? 1 : op == 'Q' ? 2 : op == 'C' ? 3 : 0;
            for (int i = 0; i < pairs; ++i, p += 2) {
                if (i > 0) d += ' ';
                appendNumber(d, x + (pen + g.points[p]) * scale);
                d += ' ';
                // Font units grow upwards and SVG downwards, hence the minus: a point 700 units up
                // at scale 0.03 with the baseline at 100 lands at 79.
                appendNumber(d, y - g.points[p + 1] * scale);
            }
        }
        pen += g.advance;
    }
}

std::u32string Font::missing(std::u32string_view text) const {
    std::u32string out;
    for (char32_t c : text) {
        if (c != U' ' && indexOf(c) == 0 && out.find(c) == std::u32string::npos) out += c;
    }
    return out;
}

void appendNumber(std::string& out, double v) {
    char buf[32];
    double r = std::round(v * 10) / 10;
    if (r == 0) r = 0;  // no "-0"
    int n = std::snprintf(buf, sizeof buf, "%.1f", r);
    // Drops a trailing ".0": 12.04 is printed as "12.0" and becomes "12", while 12.34 becomes
    // "12.3".
    if (n >= 2 && buf[n - 1] == '0' && buf[n - 2] == '.') n -= 2;
    out.append(buf, static_cast<size_t>(n));
}

}  // namespace phonegen
