// The drawing keeps what the story said it will show soon, and lets it go once the story has
// moved on to other pictures.
#include <gtest/gtest.h>

#include "platform/resources.h"
#include "platform/sdl/picture_cache.h"

namespace {

// The game's pictures drawn on a window-sized surface.
struct Drawing {
    engine::sdl::SurfacePtr target{
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888)};
    engine::sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(target.get())};
    engine::Resources resources{LOVELINES_SOURCE_DIR "/assets"};
    engine::sdl::PictureCache cache{renderer.get(), resources};
};

TEST(PicturesAskedForAhead, StayMadeWhileDueAndGoOnceOthersAreAskedFor) {
    Drawing drawing;
    ASSERT_TRUE(drawing.renderer);
    engine::sdl::PictureCache& cache = drawing.cache;
    const int site = 0;
    auto shown = [&] { return cache.get("Bg/4", 810, 960, &site).texture != nullptr; };
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) cache.endFrame();
    };

    // A background shown by one line and again a few lines on, with other lines between.
    cache.prepare("Bg/4", 810, 960);
    cache.finishAll();
    ASSERT_TRUE(shown());
    frames(200);
    EXPECT_TRUE(shown()) << "let go while a line still to come shows it";
    cache.endFrame();

    // The story has moved on: it goes once nothing draws it.
    cache.prepare("UI/Gem", 36, 36);
    cache.finishAll();
    frames(200);
    EXPECT_FALSE(shown()) << "kept with no screen or coming line showing it";
}

// A frame that has nothing to draw a picture with waits only as long as it is told to; told to
// wait to the end, it has the picture.
TEST(PicturesNeverMade, AreWaitedForNoLongerThanAsked) {
    Drawing drawing;
    ASSERT_TRUE(drawing.renderer);
    engine::sdl::PictureCache& cache = drawing.cache;
    const int site = 0;

    // A full-screen background takes far longer to make than no wait at all.
    EXPECT_FALSE(cache.get("Bg/4", 810, 960, &site).texture);
    engine::sdl::PictureCache::Finished finished = cache.finishMissing(0);
    EXPECT_TRUE(finished.waited);
    EXPECT_FALSE(finished.whole);

    finished = cache.finishMissing();
    EXPECT_TRUE(finished.whole);
    EXPECT_TRUE(cache.get("Bg/4", 810, 960, &site).texture);
    EXPECT_FALSE(cache.finishMissing().waited) << "nothing was missing any more";
}

}  // namespace
