#pragma once
// One picture file made into pixels: an SVG rasterised at a size, a PNG decoded, the fully
// transparent borders measured. Plain surface work, safe on any thread.
#include <string>

#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

struct RasterLayout {
    SDL_Rect crop{};            // the part of the whole raster the texture holds
    int width = 0, height = 0;  // the whole raster
    bool opaque = false;        // every pixel fully opaque
    bool exact = false;         // made at the size asked for, to be drawn unscaled
};

struct RasterRequest {
    // Kept by the asker until the raster is made: a request copies no string, so asking for a
    // picture costs no allocation.
    const std::string* path = nullptr;
    int rasterWidth = 0;  // the SVG is rasterised this wide, its own shape kept
    int width = 0;        // 0: a PNG, decoded at its own size
    int height = 0;       // > 0: resampled to exactly width x height
};

struct Raster {
    SurfacePtr surface;
    RasterLayout layout;
    std::string error;
};

inline constexpr int kMaxRaster = 4096;

Raster rasterise(const RasterRequest& request);

}  // namespace engine::sdl
