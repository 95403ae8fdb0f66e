// The drawing's texture caches let large textures go once no screen draws them, and keep the ones
// asked for ahead until they are drawn.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/texture_budget.h"

namespace {

using Budget = engine::sdl::TextureBudget<std::string, std::less<>>;

struct IdleCase {
    const char* what;
    int side;          // the texture's width and height in pixels
    bool drawnFirst;   // drawn in the frame it is made
    int askedAheadAt;  // the frame it is asked for ahead (0: never)
    int drawnUntil;    // the last frame it is drawn in (0: none after the first)
    bool keptAtFrame30;
};

class IdleTextures : public testing::TestWithParam<IdleCase> {};

TEST_P(IdleTextures, LargeOnesNoScreenDrawsAreLetGo) {
    const IdleCase& c = GetParam();
    engine::sdl::SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    engine::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(renderer);
    // Far above what the test makes: only idleness lets a texture go here.
    Budget budget(size_t{64} << 20, {.minBytes = 32 * 32 * 4, .frames = 10});
    engine::sdl::TexturePtr texture(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STATIC, c.side, c.side));
    ASSERT_TRUE(texture);
    budget.insert("picture", std::move(texture));
    if (c.drawnFirst) budget.find(std::string_view("picture"));
    for (int frame = 1; frame <= 30; ++frame) {
        if (frame == c.askedAheadAt) budget.want(std::string_view("picture"));
        if (frame <= c.drawnUntil) budget.find(std::string_view("picture"));
        budget.endFrame();
    }
    EXPECT_EQ(budget.contains(std::string_view("picture")), c.keptAtFrame30) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleTextures,
    testing::Values(IdleCase{"a large one drawn, then not", 64, true, 0, 5, false},
                    IdleCase{"a large one drawn until lately", 64, true, 0, 25, true},
                    IdleCase{"a large one made ahead, never drawn yet", 64, false, 0, 0, true},
                    IdleCase{"a large one asked for again after its last draw", 64, true, 12, 5,
                             true},
                    IdleCase{"a large one asked for, then drawn, then not", 64, false, 2, 8, false},
                    IdleCase{"a small one drawn, then not", 16, true, 0, 5, true}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
