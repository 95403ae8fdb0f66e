#pragma once
// A little SVG writer with the subset the game's rasteriser draws, and words as outlines.
#include <string>
#include <string_view>

#include "glyph_outline.h"

namespace phonegen {

enum class Align { Left, Centre, Right };

struct Fonts {
    const Font& regular;
    const Font& bold;
};

class Svg {
public:
    std::string out;

    void raw(std::string_view s) { out.append(s).append("\n"); }
    void rect(double x, double y, double w, double h, double rx, std::string_view fill,
              std::string_view extra = {});
    void circle(double cx, double cy, double r, std::string_view fill, std::string_view extra = {});
    void path(std::string_view d, std::string_view fill, std::string_view extra = {});
    // One line of words as a filled outline; returns its width.
    double text(const Font& font, std::u32string_view line, double x, double baseline, double size,
                std::string_view fill, Align align = Align::Left);
};

// "x y" pairs and friends without the noise of a formatter at every call.
std::string num(double v);

// A rectangle with each corner's own radius (top-left, top-right, bottom-right, bottom-left).
std::string roundedRect(double x, double y, double w, double h, double tl, double tr, double br,
                        double bl);

}  // namespace phonegen
