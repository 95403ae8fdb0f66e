#include "platform/sdl/picture_cache.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/log.h"
#include "platform/resources.h"

namespace engine::sdl {
namespace {
// Textures made from finished rasters per frame, in seconds: the rest wait for the next frame.
constexpr double kUploadSlice = 0.004;
constexpr double kNoLimit = std::numeric_limits<double>::infinity();
// How many frames a site not drawn is remembered.
constexpr uint64_t kSiteFrames = 600;
// Room for the sites of a busy stage, and for the pictures of a screen and the records after it
// asked for at once, so neither adds an allocation.
constexpr size_t kSitesKept = 128;
constexpr size_t kRequestsKept = 128;

int pixelsOf(float v) { return std::clamp(static_cast<int>(std::lround(v)), 1, kMaxRaster); }
}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, const Resources& resources, size_t budgetBytes)
    : renderer_(renderer), resources_(resources), textures_(budgetBytes) {
    sites_.reserve(kSitesKept);
    inFlight_.reserve(kRequestsKept);
    done_.reserve(kRequestsKept);
    missing_.reserve(kRequestsKept);
    due_.reserve(kRequestsKept);
}

int PictureCache::rasterSize(float pixels) {
    int wanted = std::clamp(static_cast<int>(std::ceil(pixels)), 1, kMaxRaster);
    // Steps of at most an eighth of the size: a little sharper than drawn, never blurrier.
    int step = 8;
    while (step * 16 <= wanted) step *= 2;
    return std::min(kMaxRaster, (wanted + step - 1) / step * step);
}

void PictureCache::reportOnce(std::string_view resource, const std::string& problem) {
    if (reported_.contains(resource)) return;
    reported_.emplace(resource);
    log("Picture \"" + std::string(resource) + "\" " + problem);
}

// Whether the site's size differs from the one it was drawn at in the frame before; a frame
// drawn twice (to put in pictures it waited for) asks the same question twice. A site not drawn
// in the frame before starts afresh, in the entry it had: a picture shown again (a blink) asks
// for no memory.
bool PictureCache::resizing(const void* site, int width, int height) {
    const uint64_t now = textures_.frame();
    auto it = std::find_if(sites_.begin(), sites_.end(),
                           [site](const auto& known) { return known.first == site; });
    if (it == sites_.end()) {
        sites_.emplace_back(site, SiteSize{width, height, now, false});
        return false;
    }
    SiteSize& s = it->second;
    if (s.frame == now) return s.resizing;
    const bool followed = s.frame + 1 == now;
    s.resizing = followed && (s.width != width || s.height != height);
    s = {width, height, now, s.resizing};
    return s.resizing;
}

// The made raster of `path` that is at least `width` wide and the smallest such, else the
// widest; marked as drawn.
PictureCache::Entry* PictureCache::nearest(std::string_view path, int width) {
    Entry* best = nullptr;
    textures_.visitFrom(KeyView{path, 0, 0}, [&](const Key& key, Entry& entry) {
        if (Less::pathOf(key) != path) return false;
        if (!entry.texture) return true;
        if (!best) {
            best = &entry;
        } else {
            int have = best->detail.width, offer = entry.detail.width;
            bool better = have < width ? offer > have : (offer >= width && offer < have);
            if (better) best = &entry;
        }
        return true;
    });
    if (best) textures_.touch(*best);
    return best;
}

RasterRequest PictureCache::requestFor(const File& file, int width, int height) const {
    RasterRequest request{file.path, width, width, height};
    if (height > 0) {
        // The picture's own shape covering the whole drawn size.
        auto own = resources_.pictureSize(file.resource);
        if (own && own->x > 0 && own->y > 0) {
            float scale = std::max(width / own->x, height / own->y);
            request.rasterWidth =
                std::clamp(static_cast<int>(std::ceil(own->x * scale - 1e-3f)), 1, kMaxRaster);
        }
    }
    return request;
}

uint64_t PictureCache::request(const File& file, int width, int height) {
    auto same = [&](const InFlight& f) {
        return f.key.width == width && f.key.height == height &&
               Less::pathOf(f.key) == std::string_view(*file.path);
    };
    if (auto it = std::find_if(inFlight_.begin(), inFlight_.end(), same); it != inFlight_.end())
        return it->ticket;
    const uint64_t ticket = nextTicket_++;
    inFlight_.push_back({Key{file.path, width, height}, ticket, file.resource});
    pool_.submit(ticket, requestFor(file, width, height));
    return ticket;
}

PictureCache::Picture PictureCache::get(std::string_view resource, float pixelWidth,
                                        float pixelHeight, const void* site, float restingWidth,
                                        float restingHeight) {
    const File file = resources_.pictureFile(resource);
    const std::string* path = file.path;
    if (!path) {
        reportOnce(resource, "not found in " + resources_.dataFolder());
        return {};
    }
    const bool svg = path->ends_with(".svg");
    int width = 0, height = 0, wanted = 0;
    if (svg) {
        width = pixelsOf(pixelWidth);
        height = pixelsOf(pixelHeight);
        wanted = width;
        if (resizing(site, width, height)) {
            // One scale for both sides, the larger one, so neither side is drawn blurred.
            float scale = pixelWidth;
            auto own = resources_.pictureSize(resource);
            if (own && own->x > 0 && own->y > 0)
                scale = own->x * std::max(pixelWidth / own->x, pixelHeight / own->y);
            wanted = std::clamp(static_cast<int>(std::ceil(scale)), 1, kMaxRaster);
            // A raster as large as drawn already made serves the whole change of size.
            if (Entry* made = nearest(*path, wanted); made && made->detail.width >= wanted) {
                Layout layout = made->detail;
                layout.exact = false;
                return {made->texture.get(), layout};
            }
            width = rasterSize(scale);
            height = 0;
        }
    }
    if (Entry* entry = textures_.find(KeyView{*path, width, height}))
        return {entry->texture.get(), entry->detail};
    if (Entry* made = nearest(*path, wanted)) {
        request(file, width, height);
        Layout layout = made->detail;
        layout.exact = false;
        return {made->texture.get(), layout};
    }
    // Nothing made yet: the size it rests at serves the frames of a change of size too.
    if (svg && restingWidth >= 1 && restingHeight >= 1) {
        width = pixelsOf(restingWidth);
        height = pixelsOf(restingHeight);
    }
    missing_.push_back(request(file, width, height));
    return {};
}

void PictureCache::prepare(std::string_view resource, float pixelWidth, float pixelHeight) {
    const File file = resources_.pictureFile(resource);
    const std::string* path = file.path;
    if (!path) return;
    int width = 0, height = 0;
    if (path->ends_with(".svg")) {
        width = pixelsOf(pixelWidth);
        height = pixelsOf(pixelHeight);
    }
    if (!dueThisFrame_) due_.clear();
    dueThisFrame_ = true;
    due_.push_back({path, width, height});
    if (!textures_.want(KeyView{*path, width, height})) request(file, width, height);
}

PictureCache::Finished PictureCache::finishMissing(double seconds) {
    if (missing_.empty()) return {};
    Finished finished{true, true};
    if (seconds == kNoLimit) {
        for (uint64_t ticket : missing_) pool_.finish(ticket);
    } else {
        const Uint64 start = SDL_GetPerformanceCounter();
        const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
        for (uint64_t ticket : missing_) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks;
            if (!pool_.finishWithin(ticket, std::max(0.0, seconds - spent))) finished.whole = false;
        }
    }
    // Those still being made stay missing: the frame that lacks them is not shown.
    if (finished.whole) missing_.clear();
    upload(kNoLimit);
    return finished;
}

bool PictureCache::finishAll() {
    missing_.clear();
    if (inFlight_.empty() && done_.empty()) return false;
    pool_.finishAll();
    upload(kNoLimit);
    return true;
}

void PictureCache::upload(double sliceSeconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    pool_.collect(done_, sliceSeconds);
    size_t made = 0;
    for (; made < done_.size(); ++made) {
        if (made > 0 &&
            static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks >= sliceSeconds)
            break;
        RasterPool::Done& d = done_[made];
        auto it = std::find_if(inFlight_.begin(), inFlight_.end(),
                               [&](const InFlight& f) { return f.ticket == d.ticket; });
        if (it == inFlight_.end()) continue;
        TexturePtr texture;
        if (!d.raster.surface) {
            reportOnce(it->resource, d.raster.error);
        } else {
            texture = makeTexture(d.raster);
            if (!texture) reportOnce(it->resource, "cannot be made a texture: " + lastError());
        }
        textures_.insert(it->key, std::move(texture), d.raster.layout);
        *it = inFlight_.back();
        inFlight_.pop_back();
    }
    done_.erase(done_.begin(), done_.begin() + static_cast<ptrdiff_t>(made));
}

void PictureCache::endFrame() {
    missedLastFrame_ = static_cast<int>(missing_.size());
    missing_.clear();
    upload(kUploadSlice);
    for (const Due& d : due_) textures_.want(KeyView{*d.path, d.width, d.height});
    dueThisFrame_ = false;
    // Sites long out of sight are forgotten (their objects may be gone).
    const uint64_t ending = textures_.frame();
    if (ending % kSiteFrames == 0)
        std::erase_if(sites_, [ending](const auto& site) {
            return site.second.frame + kSiteFrames < ending;
        });
    textures_.endFrame();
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
