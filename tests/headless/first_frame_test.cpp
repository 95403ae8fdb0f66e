// The first frame's pictures are started before there is a renderer, at the sizes that frame
// draws them at: none is made twice, none is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "design/game_setup.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/services/recording_analytics.h"
#include "support/test_scene.h"

namespace {

const std::string kFonts = LOVELINES_BINARY_DIR "/assets/Fonts";

struct OutputSize {
    int width, height;
};

class FirstFrame : public testing::TestWithParam<OutputSize> {};

TEST_P(FirstFrame, ItsPicturesAreMadeAheadAtTheSizesItDraws) {
    const OutputSize size = GetParam();
    engine::RecordingAnalytics analytics;
    testing_support::TestScene t;
    t.scene.ports().analytics = &analytics;
    lovelines::design::buildGame(t.scene, {});
    engine::sdl::TtfLibrary ttf;
    engine::sdl::SceneRenderer draw(t.resources, {kFonts + "/Body.ttf", kFonts + "/Title.ttf"});
    t.frames(1);
    draw.prepareFirstFrame(t.scene, size.width, size.height);
    const size_t asked = draw.pictures().outstanding();

    engine::sdl::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
    engine::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(renderer);
    draw.attach(renderer.get());
    draw.draw(t.scene, true);

    const auto& drawn = draw.drawnPictures();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "UI/LoadingBg"), drawn.end());
    EXPECT_EQ(draw.missedPictures(), 0);
    const std::set<std::string_view> distinct(drawn.begin(), drawn.end());
    EXPECT_EQ(asked, distinct.size()) << "pictures asked for ahead, pictures drawn";
    EXPECT_EQ(draw.pictures().textureCount(), distinct.size()) << "a picture made twice";
}

INSTANTIATE_TEST_SUITE_P(Outputs, FirstFrame,
                         testing::Values(OutputSize{540, 960}, OutputSize{800, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
