#pragma once
// Round profile pictures: a little portrait for the cast, the initial on a colour for anyone else.
#include <string_view>

#include "svg.h"

namespace phonegen {

void drawAvatar(Svg& svg, const Fonts& fonts, std::string_view sender, double cx, double cy,
                double r);

// A soft colour that stays the same for a name, for names above bubbles.
std::string_view nameColour(std::string_view sender);

}  // namespace phonegen
