// The drawing keeps what the story said it will show soon, and lets it go once the story has
// moved on to other pictures.
#include <gtest/gtest.h>

#include "platform/resources.h"
#include "platform/sdl/picture_cache.h"

namespace {

TEST(PicturesAskedForAhead, StayMadeWhileDueAndGoOnceOthersAreAskedFor) {
    engine::sdl::SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888));
    engine::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(renderer);
    engine::Resources resources(LOVELINES_SOURCE_DIR "/assets");
    engine::sdl::PictureCache cache(renderer.get(), resources);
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

}  // namespace
