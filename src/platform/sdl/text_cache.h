#pragma once
// Texts laid out once and drawn as textures, keyed by what changes the pixels (text, face, pixel
// size, wrap width, alignment), so a label that does not change costs no work. Glyphs come from
// an atlas per font and size. A label being typed towards a whole text shows a prefix of that
// text's one layout and texture: typing costs the same on any line, and no prefix has a texture
// of its own. Colour and opacity are applied when drawing. The fonts are the game's two faces.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/sdl/font_file.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_layout.h"
#include "platform/sdl/texture_budget.h"
#include "platform/ui.h"

namespace engine::sdl {

struct FontPaths {
    std::string body;
    std::string title;
};

// What the laid-out texts' textures may hold together. A story line's texture goes a second
// after the line has left the screen: the lines read do not pile up to the budget.
inline constexpr size_t kTextBudgetBytes = size_t{4} << 20;
inline constexpr IdleRelease kTextIdleRelease{.minBytes = size_t{48} << 10, .frames = 60};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, const FontPaths& fonts,
              size_t budgetBytes = kTextBudgetBytes);

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        const TextLayout* layout = nullptr;
        size_t shown = 0;   // the bytes of the laid-out text that show
        bool whole = true;  // every glyph shows
    };
    // `text` drawn; when it is a prefix of `typingTowards`, as that text's first bytes.
    Rendered get(std::string_view text, std::string_view typingTowards, FontFace face,
                 int pixelSize, int wrapWidth, HAlign align);
    // Opens the font at that size and makes the glyphs of `text`, making no texture: what get
    // costs the first time, done ahead on another thread while nothing else uses this cache.
    void warm(std::string_view text, FontFace face, int pixelSize);
    void endFrame() { textures_.endFrame(); }
    // Where textures are made from now on: text can be asked for before there is one.
    void setRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

    size_t textureCount() const { return textures_.size(); }
    size_t textureBytes() const { return textures_.bytes(); }
    size_t renderCount() const { return renders_; }
    // What the fonts' open sizes hold, glyphs included.
    size_t fontBytes() const { return fonts_[0].bytes() + fonts_[1].bytes(); }

private:
    template <class Text>
    struct BasicKey {
        Text text;
        FontFace face;
        int pixelSize, wrapWidth;
        HAlign align;
        // Made from a view into a key's room: its text's bytes are kept for the next.
        template <class Other>
        BasicKey& operator=(const BasicKey<Other>& other) {
            text.reserve(roomFor(other.text.size(), other.wrapWidth));
            text = other.text;
            face = other.face;
            pixelSize = other.pixelSize;
            wrapWidth = other.wrapWidth;
            align = other.align;
            return *this;
        }
    };
    using Key = BasicKey<std::string>;
    using KeyView = BasicKey<std::string_view>;
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            auto rank = [](const auto& k) {
                return std::tuple(std::string_view(k.text), k.face, k.pixelSize, k.wrapWidth,
                                  k.align);
            };
            return rank(a) < rank(b);
        }
    };

    // A wrapped text is a story line's kind, whose room goes to the next line once it has gone:
    // room for any such line, so that one fits in it.
    static size_t roomFor(size_t bytes, int wrapWidth) {
        return wrapWidth > 0 ? std::max(bytes, kStoryLineRoom) : bytes;
    }
    static constexpr size_t kStoryLineRoom = 256;

    FontFile& font(FontFace face) { return fonts_[face == FontFace::Title ? 1 : 0]; }

    SDL_Renderer* renderer_;
    std::array<FontFile, 2> fonts_;
    std::array<bool, 2> reported_{};
    TextureBudget<Key, Less, TextLayout> textures_;
    std::vector<const Glyph*> glyphs_;  // kept between layouts for its room
    size_t renders_ = 0;
};

}  // namespace engine::sdl
