#pragma once
// Pictures as textures, by resource path and the pixel size they are drawn at: an SVG is
// rasterised at that size (rounded up a little, so a tween does not rasterise every frame), a
// PNG loaded once. Least recently drawn textures go first once past the budget.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/texture_budget.h"

namespace engine {
class Resources;
}

namespace engine::sdl {

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, const Resources& resources,
                 size_t budgetBytes = size_t{256} << 20);

    // The picture drawn at that size in pixels; null when it is missing or cannot be read
    // (logged once per picture).
    SDL_Texture* get(std::string_view resource, float pixelWidth, float pixelHeight);
    void endFrame() { textures_.endFrame(); }

    size_t textureCount() const { return textures_.size(); }

    // The raster width an SVG drawn `pixels` wide is made at.
    static int rasterSize(float pixels);

private:
    struct Key {
        std::string path;
        int width;
    };
    struct KeyView {
        std::string_view path;
        int width;
    };
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            int order = std::string_view(a.path).compare(std::string_view(b.path));
            return order != 0 ? order < 0 : a.width < b.width;
        }
    };

    const std::string* resolve(std::string_view resource);
    TexturePtr load(std::string_view resource, const std::string& path, int rasterWidth);
    void reportOnce(std::string_view resource, const std::string& problem);

    SDL_Renderer* renderer_;
    const Resources& resources_;
    TextureBudget<Key, Less> textures_;
    // Resource paths by language and resource, so drawing does not probe the disk.
    using Paths = std::map<std::string, std::optional<std::string>, std::less<>>;
    std::map<std::string, Paths, std::less<>> paths_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine::sdl
