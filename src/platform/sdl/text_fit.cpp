/*
 * Measures text by laying it out with a font file opened here and keeping only the block's width
 * and height, so no window, renderer or texture is needed.
 */
#include "platform/sdl/text_fit.h"

#include <cmath>

#include "platform/sdl/font_file.h"
#include "platform/sdl/text_layout.h"

namespace engine {

struct TextFit::State {
    // Declared before the font: members are destroyed in reverse order, so the library outlives
    // it.
    sdl::TtfLibrary ttf;
    sdl::FontFile font;
    explicit State(const std::string& path) : font(path) {}
};

TextFit::TextFit(const std::string& fontFile) : state_(std::make_unique<State>(fontFile)) {}
// Defined here because unique_ptr needs the complete State to delete it.
TextFit::~TextFit() = default;

bool TextFit::loaded() const { return state_->ttf.ok() && state_->font.loaded(); }

std::optional<TextFit::Size> TextFit::measure(std::string_view text, float fontSize,
                                              float wrapWidth) const {
    if (!loaded()) return std::nullopt;
    if (text.empty()) return Size{};
    sdl::GlyphAtlas* atlas = state_->font.atlasAt(static_cast<int>(std::lround(fontSize)));
    if (!atlas) return std::nullopt;
    // The drawing's own layout, so what fits here fits on screen.
    sdl::TextLayout layout =
        sdl::layOut(*atlas, text, static_cast<int>(std::lround(wrapWidth)), HAlign::Left);
    return Size{static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

bool TextFit::fits(std::string_view text, float fontSize, float width, float height) const {
    auto size = measure(text, fontSize, width);
    // A text that cannot be measured does not fit. Width is checked despite the wrapping, since a
    // single glyph wider than the box still gets its line.
    return size && size->width <= width && size->height <= height;
}

}  // namespace engine
