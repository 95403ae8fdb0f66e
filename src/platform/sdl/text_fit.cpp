#include "platform/sdl/text_fit.h"

#include <cmath>

#include "platform/sdl/font_file.h"
#include "platform/sdl/text_surface.h"

namespace engine {

struct TextFit::State {
    sdl::TtfLibrary ttf;
    sdl::FontFile font;
    explicit State(const std::string& path) : font(path) {}
};

TextFit::TextFit(const std::string& fontFile) : state_(std::make_unique<State>(fontFile)) {}
TextFit::~TextFit() = default;

bool TextFit::loaded() const { return state_->ttf.ok() && state_->font.loaded(); }

std::optional<TextFit::Size> TextFit::measure(std::string_view text, float fontSize,
                                              float wrapWidth) const {
    if (!loaded()) return std::nullopt;
    if (text.empty()) return Size{};
    TTF_Font* font = state_->font.at(static_cast<int>(std::lround(fontSize)));
    if (!font) return std::nullopt;
    // Rendering is the only measure that matches the drawn layout exactly.
    sdl::SurfacePtr surface =
        sdl::renderTextSurface(font, text, static_cast<int>(std::lround(wrapWidth)), HAlign::Left);
    if (!surface) return std::nullopt;
    return Size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
}

bool TextFit::fits(std::string_view text, float fontSize, float width, float height) const {
    auto size = measure(text, fontSize, width);
    return size && size->width <= width && size->height <= height;
}

}  // namespace engine
