#pragma once
// Pictures as textures, by resource path and the pixel size they are drawn at. An SVG whose drawn
// size holds still is rasterised at exactly that size, so drawing it is an unscaled copy; while
// its size changes from frame to frame (a scale tween) the largest raster already made is drawn
// scaled, and a stepped size is made only when none is large enough. A PNG is loaded once. Fully
// transparent borders are left out of the texture. Least recently drawn textures go first once
// past the budget.
//
// Rasters are made off the main thread (RasterPool); until the exact one is ready, the nearest
// one already made is drawn scaled, so a picture once seen never drops out of a frame. Only a
// picture with no raster at all has to be waited for (finishMissing).
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/resources.h"
#include "platform/sdl/raster_pool.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/texture_budget.h"

namespace engine::sdl {

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, const Resources& resources,
                 size_t budgetBytes = kPictureBudgetBytes);

    using Layout = RasterLayout;
    struct Picture {
        SDL_Texture* texture = nullptr;
        Layout layout;
    };

    // The picture drawn at that size in pixels by `site` (the component drawing it, so its size
    // can be followed from frame to frame): the exact raster when it is made, else the nearest
    // one made, else none (missing or unreadable: logged once; or never made yet).
    // `resting` is the size it is drawn at once its scale settles, made first when nothing is.
    Picture get(std::string_view resource, float pixelWidth, float pixelHeight, const void* site,
                float restingWidth = 0, float restingHeight = 0);
    // Asks for the picture at that size before it is drawn. The pictures of the latest frame
    // that asked for any stay made, drawn or not, until a later frame asks for others: what the
    // story will show a few lines on is not let go while a line before it plays.
    void prepare(std::string_view resource, float pixelWidth, float pixelHeight);
    // Waits, for up to `seconds`, for the pictures asked for this frame that had nothing made to
    // draw, and turns those made into textures.
    struct Finished {
        bool waited = false;  // some were missing
        bool whole = true;    // none is missing now
    };
    Finished finishMissing(double seconds = std::numeric_limits<double>::infinity());
    // Waits for every picture asked for; false when none was outstanding.
    bool finishAll();
    // Turns the rasters made since into textures (for a bounded time), drops what is past the
    // budget.
    void endFrame();
    // Where textures are made from now on: the cache can take requests before there is one.
    void setRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

    size_t textureCount() const { return textures_.size(); }
    size_t textureBytes() const { return textures_.bytes(); }
    size_t outstanding() const { return inFlight_.size(); }
    // Pictures drawn in the last frame with nothing to draw them with.
    int missedLastFrame() const { return missedLastFrame_; }

    // The raster width an SVG drawn `pixels` wide is made at while its size changes.
    static int rasterSize(float pixels);

private:
    // Paths and names are the resources' own strings, kept as long as they are: a key or a
    // request copies none.
    struct Key {
        const std::string* path = nullptr;
        int width = 0, height = 0;  // height 0: the width's stepped raster, the picture's own shape
    };
    struct KeyView {
        std::string_view path;
        int width, height;
    };
    struct Less {
        using is_transparent = void;
        static std::string_view pathOf(const Key& k) {
            return k.path ? std::string_view(*k.path) : std::string_view();
        }
        static std::string_view pathOf(const KeyView& k) { return k.path; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            int order = pathOf(a).compare(pathOf(b));
            if (order != 0) return order < 0;
            return a.width != b.width ? a.width < b.width : a.height < b.height;
        }
    };
    struct SiteSize {
        int width, height;
        uint64_t frame;
        bool resizing;
    };
    struct InFlight {
        Key key;
        uint64_t ticket;
        std::string_view resource;
    };
    using Entry = TextureBudget<Key, Less, Layout>::Entry;

    using File = Resources::PictureFile;
    bool resizing(const void* site, int width, int height);
    Entry* nearest(std::string_view path, int width);
    // The exact key for a picture drawn at that size; the request that makes it.
    RasterRequest requestFor(const File& file, int width, int height) const;
    uint64_t request(const File& file, int width, int height);
    void upload(double sliceSeconds);
    TexturePtr makeTexture(const Raster& raster);
    void reportOnce(std::string_view resource, const std::string& problem);

    SDL_Renderer* renderer_;
    const Resources& resources_;
    TextureBudget<Key, Less, Layout> textures_;
    std::vector<std::pair<const void*, SiteSize>> sites_;  // few: looked through in turn
    RasterPool pool_;
    uint64_t nextTicket_ = 1;
    std::vector<InFlight> inFlight_;  // few at a time: looked through in turn
    std::vector<RasterPool::Done> done_;
    std::vector<uint64_t> missing_;  // tickets of pictures this frame could not draw at all
    struct Due {
        const std::string* path;  // kept by the resources
        int width, height;
    };
    std::vector<Due> due_;  // the latest pictures asked for ahead
    bool dueThisFrame_ = false;
    int missedLastFrame_ = 0;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine::sdl
