#pragma once
// Words as SVG path outlines: the picture rasteriser has no text, so every letter is a shape.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace phonegen {

class Font {
public:
    // Null, with `error` set, when the file cannot be read as a font.
    static std::unique_ptr<Font> open(const std::string& path, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Pen advance of `text` at `size` pixels per em, kerning included.
    double width(std::u32string_view text, double size) const;
    // Distance from the baseline up to the top of capitals.
    double capHeight(double size) const;
    // Appends the outlines of `text` with its baseline starting at (x, y) to an SVG path `d`.
    void appendOutline(std::u32string_view text, double x, double y, double size,
                       std::string& d) const;
    // Code points the font has no glyph for (drawn as its empty-box glyph).
    std::u32string missing(std::u32string_view text) const;

private:
    struct Glyph {
        std::vector<char> ops;       // 'M', 'L', 'Q', 'C', 'Z'
        std::vector<double> points;  // font units, y up
        double advance = 0;
    };
    Font() = default;
    const Glyph& glyph(unsigned index) const;
    double kerning(unsigned left, unsigned right) const;
    unsigned indexOf(char32_t c) const;

    struct Handles;
    std::unique_ptr<Handles> ft_;
    double unitsPerEm_ = 1000;
    mutable std::map<unsigned, Glyph> cache_;
};

// Appends a number as SVG wants it: at most one decimal, no trailing ".0".
void appendNumber(std::string& out, double v);

}  // namespace phonegen
