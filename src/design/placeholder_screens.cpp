/*
 * Builds two plain screens in code and leads from the first to the second. A template object
 * carries a screen component, its state and a build function in `buildCopy`; that function makes
 * the full tree with a screen component of its own. A second after it starts, the loading screen
 * asks the menu manager for chapter selection, where nine buttons pass their number to
 * `startChapter`.
 */
#include "design/placeholder_screens.h"

#include <string>

#include "design/managers.h"
#include "design/placeholder_art.h"
#include "flow/menu_manager.h"

namespace lovelines::design {
namespace {

constexpr engine::Color kBackdrop{0.93f, 0.82f, 0.86f, 1};
constexpr engine::Color kInk{0.12f, 0.08f, 0.14f, 1};

// The root spans its whole parent, since its anchors are the parent's corners and its size adds
// nothing. The caller owns it until it hands it on.
std::unique_ptr<engine::Object> screenRoot(const char* name) {
    auto root = engine::Object::create(name);
    root->rect.anchorMin = {0, 0};
    root->rect.anchorMax = {1, 1};
    root->rect.size = {0, 0};
    picture(*root, "", kBackdrop);
    return root;
}

std::unique_ptr<engine::Object> buildLoadingScreen() {
    auto root = screenRoot("LoadingPanel");
    root->add<PlaceholderLoadingScreen>().state = GameState::LoadingPanel;
    label(placed(*root, "title", {0.5f, 0.5f}, {0, 120}, {1000, 200}), "Lovelines", 110, kInk)
        .face = engine::FontFace::Title;
    label(placed(*root, "status", {0.5f, 0.5f}, {0, -80}, {1000, 100}), "Loading...", 54, kInk);
    return root;
}

std::unique_ptr<engine::Object> buildChapterSelection() {
    auto root = screenRoot("LevelSelectionPanel");
    auto& screen = root->add<PlaceholderChapterSelection>();
    screen.state = GameState::LevelSelection;
    label(placed(*root, "title", {0.5f, 1}, {0, -200}, {1000, 160}), "Chapters", 96, kInk)
        .face = engine::FontFace::Title;
    for (int n = 1; n <= 9; ++n) {
        // Numbers fill a three by three grid row by row from the top: n = 6 gives row 1, column 2
        // and so the place {330, 0}.
        int row = (n - 1) / 3, column = (n - 1) % 3;
        std::string name = "Play " + std::to_string(n);
        engine::Vec2 at{(column - 1) * 330.f, 300.f - row * 300.f};
        button(*root, name, {0.5f, 0.5f}, at, {290, 220}, name, "LevelSelectionBtnCallBack",
               [&screen, n] { screen.LevelSelectionBtnCallBack(n); }, std::to_string(n));
    }
    return root;
}

// The template holds no pictures or labels, just the component with its state and builder. The
// state set here must match the one the builder sets on the copy.
template <class Screen>
std::unique_ptr<engine::Object> screenTemplate(const char* name, GameState state,
                                               std::unique_ptr<engine::Object> (*build)()) {
    auto made = engine::Object::create(name);
    auto& screen = made->add<Screen>();
    screen.state = state;
    screen.buildCopy = build;
    return made;
}

}  // namespace

void PlaceholderLoadingScreen::onStart() {
    invoke(&PlaceholderLoadingScreen::ShowChapterSelection, 1.0);
}

// Runs from the timer set in `onStart`. With no menu manager at that moment nothing happens, and
// the call is not tried again.
void PlaceholderLoadingScreen::ShowChapterSelection() {
    if (MenuManager* mm = MenuManager::Instance()) mm->PushMenu(GameState::LevelSelection);
}

void PlaceholderChapterSelection::LevelSelectionBtnCallBack(int32_t levelID) {
    startChapter(levelID);
}

std::unique_ptr<engine::Object> loadingScreenTemplate() {
    return screenTemplate<PlaceholderLoadingScreen>("LoadingPanel", GameState::LoadingPanel,
                                                    &buildLoadingScreen);
}

std::unique_ptr<engine::Object> chapterSelectionTemplate() {
    return screenTemplate<PlaceholderChapterSelection>(
        "LevelSelectionPanel", GameState::LevelSelection, &buildChapterSelection);
}

}  // namespace lovelines::design
