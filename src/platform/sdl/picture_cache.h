#pragma once
// Pictures as textures, by resource path and the pixel size they are drawn at. An SVG whose drawn
// size holds still is rasterised at exactly that size, so drawing it is an unscaled copy; while
// its size changes from frame to frame (a scale tween) it is rasterised a little larger, in
// steps, so the tween does not rasterise every frame. A PNG is loaded once. Fully transparent
// borders are left out of the texture. Least recently drawn textures go first once past the
// budget.
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/texture_budget.h"

namespace engine {
class Resources;
}

namespace engine::sdl {

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, const Resources& resources,
                 size_t budgetBytes = kPictureBudgetBytes);

    struct Layout {
        SDL_Rect crop{};            // the part of the whole raster the texture holds
        int width = 0, height = 0;  // the whole raster
        bool opaque = false;        // every pixel fully opaque
        bool exact = false;         // rasterised at the size asked for, to be drawn unscaled
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        Layout layout;
    };

    // The picture drawn at that size in pixels by `site` (the component drawing it, so its size
    // can be followed from frame to frame); no texture when it is missing or cannot be read
    // (logged once per picture), or while it is being rasterised.
    Picture get(std::string_view resource, float pixelWidth, float pixelHeight, const void* site);
    // Rasterises the pictures asked for and not yet in; false when there were none.
    bool finishPending();
    void endFrame();

    size_t textureCount() const { return textures_.size(); }
    size_t textureBytes() const { return textures_.bytes(); }

    // The raster width an SVG drawn `pixels` wide is made at while its size changes.
    static int rasterSize(float pixels);

private:
    struct Key {
        std::string path;
        int width, height;  // height 0: the width's stepped raster, the picture's own shape
    };
    struct KeyView {
        std::string_view path;
        int width, height;
    };
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            int order = std::string_view(a.path).compare(std::string_view(b.path));
            if (order != 0) return order < 0;
            return a.width != b.width ? a.width < b.width : a.height < b.height;
        }
    };
    struct SiteSize {
        int width, height;
        uint64_t frame;
    };

    struct Raster {
        SurfacePtr surface;
        Layout layout;
        std::string error;
    };
    struct Pending {
        Key key;
        std::string resource;
        std::future<Raster> raster;
    };

    const std::string* resolve(std::string_view resource);
    bool resizing(const void* site, int width, int height);
    static Raster rasterise(std::string path, int rasterWidth, int width, int height);
    TexturePtr makeTexture(const Raster& raster);
    void reportOnce(std::string_view resource, const std::string& problem);

    SDL_Renderer* renderer_;
    const Resources& resources_;
    TextureBudget<Key, Less, Layout> textures_;
    std::unordered_map<const void*, SiteSize> sites_;
    std::vector<Pending> pending_;
    // Resource paths by language and resource, so drawing does not probe the disk.
    using Paths = std::map<std::string, std::optional<std::string>, std::less<>>;
    std::map<std::string, Paths, std::less<>> paths_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine::sdl
