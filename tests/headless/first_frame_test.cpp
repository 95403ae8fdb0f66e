// The first frame's pictures are started before there is a renderer, at the sizes that frame
// draws them at: none is made twice, none is missing. Its texts' fonts are opened and their
// glyphs made meanwhile, and the frame looks as it does drawn from cold.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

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

// The game's first frame drawn on a fresh renderer of that size; `ahead` prepares it before
// there is a renderer, as the window does.
struct Drawn {
    size_t asked = 0;  // pictures asked for ahead
    std::vector<std::string> pictures;
    int missed = 0;
    size_t textures = 0;
    size_t fontBytesAtAttach = 0, fontBytesAfter = 0;
    engine::sdl::SurfacePtr pixels;
};

Drawn drawFirstFrame(OutputSize size, bool ahead) {
    engine::RecordingAnalytics analytics;
    testing_support::TestScene t;
    t.scene.ports().analytics = &analytics;
    lovelines::design::buildGame(t.scene, {});
    engine::sdl::TtfLibrary ttf;
    engine::sdl::SceneRenderer draw(t.resources, {kFonts + "/Body.ttf", kFonts + "/Title.ttf"});
    t.frames(1);
    Drawn out;
    if (ahead) draw.prepareFirstFrame(t.scene, size.width, size.height);
    out.asked = draw.pictures().outstanding();

    out.pixels.reset(
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
    engine::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(out.pixels.get()));
    if (!renderer) return {};
    draw.attach(renderer.get());
    out.fontBytesAtAttach = draw.texts().fontBytes();
    draw.draw(t.scene, true);
    out.fontBytesAfter = draw.texts().fontBytes();
    for (std::string_view p : draw.drawnPictures()) out.pictures.emplace_back(p);
    out.missed = draw.missedPictures();
    out.textures = draw.pictures().textureCount();
    return out;
}

TEST_P(FirstFrame, ItsPicturesAreMadeAheadAtTheSizesItDraws) {
    const Drawn frame = drawFirstFrame(GetParam(), true);
    ASSERT_TRUE(frame.pixels);
    const auto& drawn = frame.pictures;
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "UI/LoadingBg"), drawn.end());
    EXPECT_EQ(frame.missed, 0);
    const std::set<std::string> distinct(drawn.begin(), drawn.end());
    EXPECT_EQ(frame.asked, distinct.size()) << "pictures asked for ahead, pictures drawn";
    EXPECT_EQ(frame.textures, distinct.size()) << "a picture made twice";
}

TEST_P(FirstFrame, ItsTextsGlyphsAreMadeAheadAndItLooksAsDrawnCold) {
    const OutputSize size = GetParam();
    Drawn ahead = drawFirstFrame(size, true), cold = drawFirstFrame(size, false);
    ASSERT_TRUE(ahead.pixels && cold.pixels);
    EXPECT_GT(ahead.fontBytesAtAttach, 0u) << "no font opened ahead";
    EXPECT_EQ(ahead.fontBytesAfter, ahead.fontBytesAtAttach) << "a font size opened in the frame";
    EXPECT_EQ(cold.fontBytesAtAttach, 0u);
    EXPECT_GT(cold.fontBytesAfter, 0u) << "the frame draws no text";
    const size_t bytes = static_cast<size_t>(ahead.pixels->pitch) * size.height;
    int differing = 0;
    for (size_t i = 0; i < bytes; ++i)
        differing += static_cast<Uint8*>(ahead.pixels->pixels)[i] !=
                     static_cast<Uint8*>(cold.pixels->pixels)[i];
    EXPECT_EQ(differing, 0) << "bytes differ from the frame drawn cold";
}

INSTANTIATE_TEST_SUITE_P(Outputs, FirstFrame,
                         testing::Values(OutputSize{540, 960}, OutputSize{800, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
