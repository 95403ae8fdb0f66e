/*
 * Builds the loading screen: a backdrop, the logo, the game's title, a tagline and a loading word
 * with dots. The screen object gets the word and its label, and a repeater on the root calls the
 * screen's `LoadingAnim` to animate them.
 */
#include "design/repeater.h"
#include "design/screens_kit.h"
#include "design/screens_templates.h"
#include "design/ui_words.h"
#include "platform/scene.h"
#include "screens/loading_panel.h"

namespace lovelines::design {
namespace {

using namespace kit;

std::unique_ptr<engine::Object> buildLoadingScreen(engine::Scene& scene) {
    auto root = screenRoot("LoadingPanel");
    auto& screen = screenOn<LoadingPanel>(*root, GameState::LoadingPanel, false);
    UiWords words = UiWords::current(scene);

    picture(fill(*root, "backdrop"), "UI/LoadingBg");
    // Offsets count from the middle of the screen: the logo's box covers 168 to 492 above it and
    // the title's 25 to 155, so the two stay apart.
    picture(at(*root, "logo", {0.5f, 0.5f}, {0, 330}, {720, 324}), "UI/Logo").preserveAspect = true;
    text(at(*root, "gameTitle", {0.5f, 0.5f}, {0, 90}, {960, 130}), "Lovelines",
         {80, colour::white, engine::FontFace::Title});
    text(at(*root, "tagline", {0.5f, 0.5f}, {0, -20}, {900, 120}), words["Tagline"],
         {size::body, {1, 0.88f, 0.94f, 1}});

    // Left-aligned in a box as wide as the longest word with its dots, so the word stays put as
    // the dots grow.
    engine::Object& loading = at(*root, "loadingText", {0.5f, 0}, {0, 190}, {440, 90});
    // The word is kept without dots, while the label starts with all three.
    screen.loadingWord = words["Loading"];
    screen.loadingText =
        &text(loading, screen.loadingWord + "...",
              {size::button, colour::white, engine::FontFace::Title, engine::HAlign::Left});

    auto& pace = root->add<Repeater>();
    pace.interval = 0.4;
    // The reference stays good because the repeater and the screen sit on the same root object.
    pace.call = [&screen] { screen.LoadingAnim(); };
    return root;
}

}  // namespace

std::unique_ptr<engine::Object> loadingScreenTemplate() {
    return kit::screenTemplate<LoadingPanel>("LoadingPanel", GameState::LoadingPanel, false,
                                             &buildLoadingScreen);
}

}  // namespace lovelines::design
