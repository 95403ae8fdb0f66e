#include "platform/sdl/text_cache.h"

#include "platform/log.h"
#include "platform/sdl/text_surface.h"

namespace engine::sdl {

TextCache::TextCache(SDL_Renderer* renderer, const FontPaths& fonts, size_t budgetBytes)
    : renderer_(renderer), fonts_{FontFile(fonts.body), FontFile(fonts.title)},
      textures_(budgetBytes) {}

TextCache::Rendered TextCache::get(std::string_view text, FontFace face, int pixelSize,
                                   int wrapWidth, HAlign align) {
    auto found = [](auto& entry) {
        return Rendered{entry.texture.get(), entry.width, entry.height};
    };
    if (auto* entry = textures_.find(KeyView{text, face, pixelSize, wrapWidth, align}))
        return found(*entry);

    FontFile& file = font(face);
    if (!file.loaded() && !reported_[face == FontFace::Title]) {
        reported_[face == FontFace::Title] = true;
        log("Font " + file.path() + " cannot be read; its texts are not drawn");
    }
    TexturePtr texture;
    if (SurfacePtr surface = renderTextSurface(file.at(pixelSize), text, wrapWidth, align)) {
        ++renders_;
        texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (texture) {
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        }
    }
    return found(textures_.insert(Key{std::string(text), face, pixelSize, wrapWidth, align},
                                  std::move(texture)));
}

}  // namespace engine::sdl
