#include "platform/sdl/picture_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/resources.h"

namespace engine::sdl {
namespace {
constexpr int kMaxRaster = 4096;
}

PictureCache::PictureCache(SDL_Renderer* renderer, const Resources& resources, size_t budgetBytes)
    : renderer_(renderer), resources_(resources), textures_(budgetBytes) {}

int PictureCache::rasterSize(float pixels) {
    int wanted = std::clamp(static_cast<int>(std::ceil(pixels)), 1, kMaxRaster);
    // Steps of at most an eighth of the size: a little sharper than drawn, never blurrier.
    int step = 8;
    while (step * 16 <= wanted) step *= 2;
    return std::min(kMaxRaster, (wanted + step - 1) / step * step);
}

const std::string* PictureCache::resolve(std::string_view resource) {
    Paths& paths = paths_[resources_.language()];
    auto it = paths.find(resource);
    if (it == paths.end()) it = paths.emplace(resource, resources_.picturePath(resource)).first;
    return it->second ? &*it->second : nullptr;
}

void PictureCache::reportOnce(std::string_view resource, const std::string& problem) {
    if (reported_.contains(resource)) return;
    reported_.emplace(resource);
    log("Picture \"" + std::string(resource) + "\" " + problem);
}

SDL_Texture* PictureCache::get(std::string_view resource, float pixelWidth, float pixelHeight) {
    const std::string* path = resolve(resource);
    if (!path) {
        reportOnce(resource, "not found in " + resources_.dataFolder());
        return nullptr;
    }
    bool svg = path->ends_with(".svg");
    int width = 0;
    if (svg) {
        // One scale for both sides, the larger one, so neither side is drawn blurred.
        float scale = pixelWidth;
        if (auto own = resources_.pictureSize(resource); own && own->x > 0 && own->y > 0)
            scale = own->x * std::max(pixelWidth / own->x, pixelHeight / own->y);
        width = rasterSize(scale);
    }
    if (auto* entry = textures_.find(KeyView{*path, width})) return entry->texture.get();
    return textures_.insert(Key{*path, width}, load(resource, *path, width)).texture.get();
}

TexturePtr PictureCache::load(std::string_view resource, const std::string& path,
                              int rasterWidth) {
    SurfacePtr surface;
    if (rasterWidth > 0) {
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
            surface.reset(IMG_LoadSizedSVG_RW(rw, rasterWidth, 0));
            SDL_RWclose(rw);
        }
    } else {
        surface.reset(IMG_Load(path.c_str()));
    }
    if (!surface) {
        reportOnce(resource, "cannot be read (" + path + "): " + IMG_GetError());
        return nullptr;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) {
        reportOnce(resource, "cannot be made a texture: " + lastError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

}  // namespace engine::sdl
