/*
 * Turns a request for text into a texture: the key is looked up, and on a miss the text is laid
 * out from the face's atlas, composed into a surface and uploaded. The texture and its layout live
 * in one entry of the budget, so a hit costs only the lookup. A failed attempt is kept as an entry
 * with a null texture, which later calls find instead of trying again.
 */
#include "platform/sdl/text_cache.h"

#include <string>

#include "platform/log.h"

namespace engine::sdl {

TextCache::TextCache(SDL_Renderer* renderer, const FontPaths& fonts, size_t budgetBytes)
    : renderer_(renderer),
      fonts_{FontFile(fonts.body), FontFile(fonts.title)},
      textures_(budgetBytes, kTextIdleRelease) {}

void TextCache::warm(std::string_view text, FontFace face, int pixelSize) {
    // The layout is thrown away; the glyphs left in the atlas are the gain, so wrap and alignment
    // do not matter.
    if (GlyphAtlas* atlas = font(face).atlasAt(pixelSize)) layOut(*atlas, text, 0, HAlign::Left);
}

TextCache::Rendered TextCache::get(std::string_view text, std::string_view typingTowards,
                                   FontFace face, int pixelSize, int wrapWidth, HAlign align) {
    // With "Hel" typed towards "Hello", the key holds "Hello", shown is 3 and whole is false.
    std::string_view laidOut = text;
    if (text.size() < typingTowards.size() && typingTowards.starts_with(text))
        laidOut = typingTowards;
    // Texture and layout are lent from the entry, good only until it is dropped or replaced.
    auto found = [&](auto& entry) {
        const bool whole = laidOut.size() == text.size();
        return Rendered{entry.texture.get(), entry.width, entry.height,
                        &entry.detail,       text.size(), whole};
    };
    const KeyView key{laidOut, face, pixelSize, wrapWidth, align};
    if (auto* entry = textures_.find(key)) return found(*entry);

    FontFile& file = font(face);
    if (!file.loaded() && !reported_[face == FontFace::Title]) {
        reported_[face == FontFace::Title] = true;
        log("Font " + file.path() + " cannot be read; its texts are not drawn");
    }
    // In the room of a text that has gone when there is one: a new line costs no allocation.
    auto& entry = textures_.make(key, laidOut.size(), [](const Key& k, const TextLayout& l) {
        // The smaller buffer decides, as the new text must fit both.
        return std::min(k.text.capacity(), l.glyphs.capacity());
    });
    TextLayout& layout = entry.detail;
    TexturePtr texture;
    if (GlyphAtlas* atlas = file.atlasAt(pixelSize)) {
        layout.glyphs.reserve(roomFor(0, wrapWidth));
        layOut(*atlas, laidOut, wrapWidth, align, layout, &glyphs_);
        if (layout.cut)
            log("A text of " + std::to_string(laidOut.size()) +
                " bytes is too large to draw whole; its first " +
                std::to_string(layout.glyphs.empty() ? 0 : layout.glyphs.back().end) +
                " bytes are drawn");
        if (SurfacePtr surface = compose(layout, glyphs_, *atlas)) {
            ++renders_;
            texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            if (texture) {
                SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
            }
        }
    } else {
        // The entry may still hold a dropped text's layout, which must not pass for this one's.
        layout = {};
    }
    textures_.place(entry, std::move(texture));
    textures_.touch(entry);  // asked for to be drawn: it is drawn this frame
    return found(entry);
}

}  // namespace engine::sdl
