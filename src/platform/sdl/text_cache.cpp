#include "platform/sdl/text_cache.h"

#include <string>

#include "platform/log.h"

namespace engine::sdl {

TextCache::TextCache(SDL_Renderer* renderer, const FontPaths& fonts, size_t budgetBytes)
    : renderer_(renderer),
      fonts_{FontFile(fonts.body), FontFile(fonts.title)},
      textures_(budgetBytes, kTextIdleRelease) {}

TextCache::Rendered TextCache::get(std::string_view text, std::string_view typingTowards,
                                   FontFace face, int pixelSize, int wrapWidth, HAlign align) {
    std::string_view laidOut = text;
    if (text.size() < typingTowards.size() && typingTowards.starts_with(text))
        laidOut = typingTowards;
    auto found = [&](auto& entry) {
        const bool whole = laidOut.size() == text.size();
        return Rendered{entry.texture.get(), entry.width, entry.height,
                        &entry.detail,       text.size(), whole};
    };
    if (auto* entry = textures_.find(KeyView{laidOut, face, pixelSize, wrapWidth, align}))
        return found(*entry);

    FontFile& file = font(face);
    if (!file.loaded() && !reported_[face == FontFace::Title]) {
        reported_[face == FontFace::Title] = true;
        log("Font " + file.path() + " cannot be read; its texts are not drawn");
    }
    TexturePtr texture;
    TextLayout layout;
    if (GlyphAtlas* atlas = file.atlasAt(pixelSize)) {
        layout = layOut(*atlas, laidOut, wrapWidth, align, &glyphs_);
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
    }
    return found(textures_.insert(Key{std::string(laidOut), face, pixelSize, wrapWidth, align},
                                  std::move(texture), std::move(layout)));
}

}  // namespace engine::sdl
