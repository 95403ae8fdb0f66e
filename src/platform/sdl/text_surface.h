#pragma once
// Text laid out and rendered the one way both the renderer and the fit check use: UTF-8, word
// wrap to a width (0: only at line breaks), lines aligned within the block, in white so that the
// colour can be applied when drawing.
#include <string_view>

#include "platform/sdl/sdl_handles.h"
#include "platform/ui.h"

namespace engine::sdl {

// Null for empty text or when the font cannot render it.
SurfacePtr renderTextSurface(TTF_Font* font, std::string_view text, int wrapWidth, HAlign align);

}  // namespace engine::sdl
