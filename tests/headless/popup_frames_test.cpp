// A popup's pictures are drawn in every frame of its motion, as the window draws them: pictures
// still being made at their exact size are drawn from the nearest raster made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "design/game_setup.h"
#include "platform/headless/button_finder.h"
#include "platform/object.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/services/recording_analytics.h"
#include "support/test_scene.h"

namespace {

const std::string kFonts = LOVELINES_BINARY_DIR "/assets/Fonts";

struct WindowDrawing {
    engine::sdl::TtfLibrary ttf;
    engine::sdl::SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888)};
    engine::sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    engine::sdl::SceneRenderer draw;
    explicit WindowDrawing(const engine::Resources& resources)
        : draw(renderer.get(), resources, {kFonts + "/Body.ttf", kFonts + "/Title.ttf"}) {}
};

bool drew(const engine::sdl::SceneRenderer& draw, std::string_view picture) {
    const auto& drawn = draw.drawnPictures();
    return std::find(drawn.begin(), drawn.end(), picture) != drawn.end();
}

// The popup's card: the scaled first child of the screen's root.
engine::Object* cardOf(const engine::Scene& scene, std::string_view screen) {
    engine::Object* card = nullptr;
    scene.visitActive([&](engine::Object& o) {
        if (o.name == "window" && o.parent() && o.parent()->name == screen) card = &o;
    });
    return card;
}

struct PopupCase {
    const char* screen;
    bool consented;                     // the store says consent was given
    const char* reachWith;              // the button that leads to it, or null
    std::vector<const char*> pictures;  // drawn in every frame the card moves
    const char* closeWith;              // the button that closes it with its motion, or null
};

class PopupFrames : public testing::TestWithParam<PopupCase> {};

TEST_P(PopupFrames, ItsPicturesAreDrawnInEveryFrameItGrowsAndShrinks) {
    const PopupCase& c = GetParam();
    engine::RecordingAnalytics analytics;
    testing_support::TestScene t;
    t.scene.ports().analytics = &analytics;
    if (c.consented) (void)t.store.setInt("GDRPEnable", 1);
    lovelines::design::buildGame(t.scene, {});
    WindowDrawing window(t.resources);

    int moving = 0;
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            t.frames(1);
            if (!window.draw.draw(t.scene, false)) continue;  // not shown
            EXPECT_EQ(window.draw.missedPictures(), 0) << "frame " << i;
            engine::Object* card = cardOf(t.scene, c.screen);
            if (!card) continue;
            float scale = card->localScale.x;
            if (scale <= 0.05f || scale >= 1) continue;
            ++moving;
            for (const char* picture : c.pictures)
                EXPECT_TRUE(drew(window.draw, picture)) << picture << " at scale " << scale;
        }
    };
    // Plays on until the button shows (a few seconds at most), then presses it.
    auto click = [&](const char* name) {
        engine::headless::ButtonMatch found;
        for (int i = 0; i < 600 && !found.button; ++i) {
            found = engine::headless::findButton(t.scene, name);
            if (!found.button) play(1);
        }
        ASSERT_TRUE(found.button) << found.error;
        found.button->click();
    };
    if (c.reachWith) click(c.reachWith);
    play(150);
    const int entrance = moving;
    EXPECT_GE(entrance, 5) << "the card never grew in the frames watched";
    if (c.closeWith) {
        click(c.closeWith);
        play(40);
        EXPECT_GE(moving - entrance, 5) << "the card never shrank in the frames watched";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PopupFrames,
    testing::Values(PopupCase{"GDRPPopupCallbacks",
                              false,
                              nullptr,
                              {"UI/Popup", "UI/CheckBoxOff", "UI/ButtonPrimary"},
                              nullptr},
                    PopupCase{"SetNamePanel",
                              true,
                              "SkipBtnCallBack",
                              {"UI/Popup", "UI/InputField", "UI/ButtonPrimary"},
                              "SetNameInFiles"}),
    [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
