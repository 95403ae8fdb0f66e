#include "platform/sdl/raster.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace engine::sdl {
namespace {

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

Raster rasterise(const RasterRequest& request) {
    Raster raster;
    SurfacePtr& surface = raster.surface;
    const int width = request.width, height = request.height;
    if (width > 0) {
        if (SDL_RWops* rw = SDL_RWFromFile(request.path->c_str(), "rb")) {
            surface.reset(IMG_LoadSizedSVG_RW(rw, request.rasterWidth, 0));
            SDL_RWclose(rw);
        }
        // Within a pixel the raster is drawn at its own size; beyond, it is drawn stretched.
        if (surface && height > 0 &&
            (std::abs(surface->w - width) > 1 || std::abs(surface->h - height) > 1))
            surface = stretched(std::move(surface), width, height);
    } else {
        surface.reset(IMG_Load(request.path->c_str()));
        // Four bytes a pixel, so the visible part can be cut out of the rows in place.
        if (surface && surface->format->BytesPerPixel != 4)
            surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    if (!surface) {
        raster.error = "cannot be read (" + *request.path + "): " + IMG_GetError();
        return raster;
    }
    RasterLayout& layout = raster.layout;
    layout.width = surface->w;
    layout.height = surface->h;
    layout.exact = height > 0;
    if (SDL_MUSTLOCK(surface.get())) SDL_LockSurface(surface.get());
    layout.crop = visibleArea(*surface, layout.opaque);
    if (SDL_MUSTLOCK(surface.get())) SDL_UnlockSurface(surface.get());
    return raster;
}

}  // namespace engine::sdl
