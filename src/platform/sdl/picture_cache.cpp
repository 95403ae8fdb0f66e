#include "platform/sdl/picture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/log.h"
#include "platform/resources.h"

namespace engine::sdl {
namespace {
constexpr int kMaxRaster = 4096;

int pixelsOf(float v) { return std::clamp(static_cast<int>(std::lround(v)), 1, kMaxRaster); }

// The raster resampled to exactly the size it is drawn at, once, instead of at every draw.
SurfacePtr stretched(SurfacePtr raster, int width, int height) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, raster->format->format));
    if (!out || SDL_SoftStretchLinear(raster.get(), nullptr, out.get(), nullptr) != 0)
        return raster;
    return out;
}

// The smallest rectangle holding every pixel that is not fully transparent, with one
// transparent pixel around it so linear filtering at its edges reads what it read before.
SDL_Rect visibleArea(const SDL_Surface& s, bool& opaque) {
    const Uint32 mask = s.format->Amask;
    opaque = true;
    if (mask == 0) return {0, 0, s.w, s.h};
    int left = s.w, right = -1, top = s.h, bottom = -1;
    for (int y = 0; y < s.h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                    static_cast<ptrdiff_t>(y) * s.pitch);
        int first = -1, last = -1;
        for (int x = 0; x < s.w; ++x) {
            Uint32 a = row[x] & mask;
            if (a != mask) opaque = false;
            if (a == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return {0, 0, 1, 1};  // nothing shows; one transparent pixel stands for it
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(s.w - 1, right + 1);
    bottom = std::min(s.h - 1, bottom + 1);
    return {left, top, right - left + 1, bottom - top + 1};
}
}  // namespace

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

bool PictureCache::resizing(const void* site, int width, int height) {
    auto [it, fresh] = sites_.try_emplace(site, SiteSize{width, height, textures_.frame()});
    bool changed = !fresh && (it->second.width != width || it->second.height != height);
    it->second = {width, height, textures_.frame()};
    return changed;
}

void PictureCache::endFrame() {
    // A site not drawn this frame starts afresh when it is drawn again.
    const uint64_t ending = textures_.frame();
    std::erase_if(sites_, [ending](const auto& site) { return site.second.frame < ending; });
    textures_.endFrame();
}

PictureCache::Picture PictureCache::get(std::string_view resource, float pixelWidth,
                                        float pixelHeight, const void* site) {
    const std::string* path = resolve(resource);
    if (!path) {
        reportOnce(resource, "not found in " + resources_.dataFolder());
        return {};
    }
    auto own = resources_.pictureSize(resource);
    const bool shaped = own && own->x > 0 && own->y > 0;
    int width = 0, height = 0;
    if (path->ends_with(".svg")) {
        width = pixelsOf(pixelWidth);
        height = pixelsOf(pixelHeight);
        if (resizing(site, width, height)) {
            // One scale for both sides, the larger one, so neither side is drawn blurred.
            float scale = pixelWidth;
            if (shaped) scale = own->x * std::max(pixelWidth / own->x, pixelHeight / own->y);
            width = rasterSize(scale);
            height = 0;
        }
    }
    if (auto* entry = textures_.find(KeyView{*path, width, height}))
        return {entry->texture.get(), entry->detail};
    for (const Pending& p : pending_)
        if (p.key.path == *path && p.key.width == width && p.key.height == height) return {};
    int rasterWidth = width;
    if (height > 0 && shaped) {
        // The picture's own shape covering the whole drawn size.
        float scale = std::max(width / own->x, height / own->y);
        rasterWidth =
            std::clamp(static_cast<int>(std::ceil(own->x * scale - 1e-3f)), 1, kMaxRaster);
    }
    // Rasterised when the frame's drawing is through, which may then be drawn again with it, or
    // shown without it first (see SceneRenderer::draw).
    pending_.push_back({Key{*path, width, height}, std::string(resource),
                        std::async(std::launch::deferred, rasterise, *path, rasterWidth, width,
                                   height)});
    return {};
}

PictureCache::Raster PictureCache::rasterise(std::string path, int rasterWidth, int width,
                                             int height) {
    Raster raster;
    SurfacePtr& surface = raster.surface;
    if (width > 0) {
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
            surface.reset(IMG_LoadSizedSVG_RW(rw, rasterWidth, 0));
            SDL_RWclose(rw);
        }
        // Within a pixel the raster is drawn at its own size; beyond, it is drawn stretched.
        if (surface && height > 0 &&
            (std::abs(surface->w - width) > 1 || std::abs(surface->h - height) > 1))
            surface = stretched(std::move(surface), width, height);
    } else {
        surface.reset(IMG_Load(path.c_str()));
        // Four bytes a pixel, so the visible part can be cut out of the rows in place.
        if (surface && surface->format->BytesPerPixel != 4)
            surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    if (!surface) {
        raster.error = "cannot be read (" + path + "): " + IMG_GetError();
        return raster;
    }
    Layout& layout = raster.layout;
    layout.width = surface->w;
    layout.height = surface->h;
    layout.exact = height > 0;
    if (SDL_MUSTLOCK(surface.get())) SDL_LockSurface(surface.get());
    layout.crop = visibleArea(*surface, layout.opaque);
    if (SDL_MUSTLOCK(surface.get())) SDL_UnlockSurface(surface.get());
    return raster;
}

bool PictureCache::finishPending() {
    if (pending_.empty()) return false;
    for (Pending& p : pending_) {
        Raster raster = p.raster.get();
        TexturePtr texture;
        if (!raster.surface) {
            reportOnce(p.resource, raster.error);
        } else {
            texture = makeTexture(raster);
            if (!texture) reportOnce(p.resource, "cannot be made a texture: " + lastError());
        }
        textures_.insert(std::move(p.key), std::move(texture), raster.layout);
    }
    pending_.clear();
    return true;
}

TexturePtr PictureCache::makeTexture(const Raster& raster) {
    SDL_Surface* surface = raster.surface.get();
    const SDL_Rect& crop = raster.layout.crop;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    SurfacePtr visible(SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(crop.y) * surface->pitch +
            static_cast<ptrdiff_t>(crop.x) * 4,
        crop.w, crop.h, 32, surface->pitch, surface->format->format));
    TexturePtr texture;
    if (visible) texture.reset(SDL_CreateTextureFromSurface(renderer_, visible.get()));
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

}  // namespace engine::sdl
