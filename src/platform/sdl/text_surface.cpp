/*
 * Renders a whole text into one white surface, leaving wrapping and alignment to SDL_ttf; the
 * caller owns the result.
 */
#include "platform/sdl/text_surface.h"

#include <string>

#include "platform/utf8.h"

namespace engine::sdl {

SurfacePtr renderTextSurface(TTF_Font* font, std::string_view text, int wrapWidth, HAlign align) {
    if (!font || text.empty()) return nullptr;
    // SDL_ttf stops at a bad sequence; show a replacement character instead.
    std::string clean = utf8::sanitize(text);
    int wrapped = align == HAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                  : align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                           : TTF_WRAPPED_ALIGN_LEFT;
    // Alignment is a setting of the font, not of the call, so it is set before each render and
    // stays set afterwards.
    TTF_SetFontWrappedAlign(font, wrapped);
    SDL_Color white{255, 255, 255, 255};
    return SurfacePtr(
        TTF_RenderUTF8_Blended_Wrapped(font, clean.c_str(), white, static_cast<Uint32>(wrapWidth)));
}

}  // namespace engine::sdl
