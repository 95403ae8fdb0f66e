#pragma once
// Whether a text fits a box: measured with the game's own layout (word wrap to the box's width,
// a word longer than the width broken across lines, line height of the font), in canvas units.
// For tools that check texts before the game shows them; no SDL in this header.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TextFit {
public:
    // The font file to measure with (the game's data folder holds Fonts/Body.ttf, Fonts/Title.ttf).
    explicit TextFit(const std::string& fontFile);
    ~TextFit();
    TextFit(const TextFit&) = delete;
    TextFit& operator=(const TextFit&) = delete;

    // False when the font file could not be read.
    bool loaded() const;

    struct Size {
        float width = 0, height = 0;
    };
    // The text's extent at `fontSize`, wrapped at `wrapWidth` (0: only at line breaks). Empty
    // text measures 0 x 0; nothing when the font is not loaded.
    std::optional<Size> measure(std::string_view text, float fontSize, float wrapWidth) const;

    // Wrapped to `width`, the text is no wider than `width` and no taller than `height`.
    bool fits(std::string_view text, float fontSize, float width, float height) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
