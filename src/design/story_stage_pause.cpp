/*
 * Builds the two places where the player of the game can step out of the story: the bar at the top
 * and the pause window. Their buttons mostly forward presses to the story player, which also
 * receives a pointer to the finished pause window. The history window is made inside the pause
 * window, so it can only be seen while that one is shown.
 */
#include <functional>
#include <string>

#include "data/persistent_data.h"
#include "design/motion.h"
#include "design/placeholder_art.h"
#include "design/story_stage.h"
#include "design/ui_words.h"
#include "flow/game_manager.h"
#include "flow/menu_manager.h"
#include "flow/single_instance.h"
#include "screens/history_window.h"
#include "story/dialogue_manager.h"
#include "story/game_play_panel.h"

namespace lovelines::design::stage {
namespace {

constexpr engine::Vec2 kPillSize{560, 150};

// The whole pill takes the press, because art() leaves its picture deaf to presses until
// raycastTarget is set. The caption is stretched over the same rectangle.
engine::Button& pill(engine::Object& parent, const char* name, engine::Vec2 offset,
                     std::string_view picture, engine::Color ink, const std::string& caption,
                     const char* operation, std::function<void()> call) {
    engine::Object& o = placed(parent, name, {0.5f, 0.5f}, offset, kPillSize);
    art(o, picture).raycastTarget = true;
    auto& b = o.add<engine::Button>();
    b.bind(operation, std::move(call));
    label(stretched(o, "label"), caption, 54, ink).face = engine::FontFace::Title;
    return b;
}

}  // namespace

void buildTopBar(engine::Object& root, GamePlayPanel& panel, DialogueManager& player,
                 engine::Registry& game) {
    // The number sits right of the gem's slot; the counter is the text's own object, so the
    // tap that hides the text hides the whole counter.
    engine::Object& gems = placed(root, "gemsText", {0, 1}, {36, -40}, {260, 100});
    art(gems, path::gemCounter);
    panel.gemsText = &label(gems, "", 50, kInk);
    panel.gemsText->face = engine::FontFace::Title;
    // The pivot moves to the icon's middle so that it rocks about its own centre. Adding half its
    // width, 36, to the offset keeps its left edge where it was: 50 - 36 = 14.
    engine::Object& icon = placed(gems, "gemIcon", {0, 0.5f}, {14, 4}, {72, 72});
    icon.rect.pivot = {0.5f, 0.5f};
    icon.setAnchoredPosition({14 + 36, 4});
    art(icon, path::gem);
    motion::rockAboutUpright(icon);
    // The label starts empty and is registered under this screen's state; nothing here writes the
    // number itself.
    PersistentData::registerGemText(game, static_cast<int32_t>(GameState::GameplayScreen),
                                    panel.gemsText);

    engine::Object& pause = placed(root, "pauseButton", {1, 1}, {-36, -30}, {120, 120});
    art(pause, path::pauseButton).raycastTarget = true;
    pause.add<engine::Button>().bind("onPauseButtonClicked",
                                     [&player] { player.onPauseButtonClicked(); });
}

void buildPauseWindow(engine::Object& root, DialogueManager& player, ChapterHistory& history,
                      const UiWords& words) {
    engine::Object& window = stretched(root, "pausePopup");
    // The backdrop takes presses, so one that misses the card does not fall through to buttons
    // beneath the window.
    tint(window, kDim, true);
    engine::Object& card = placed(window, "window", {0.5f, 0.5f}, {0, 0}, {820, 1100});
    art(card, path::pauseWindow).raycastTarget = true;
    label(placed(card, "title", {0.5f, 1}, {0, -40}, {700, 120}), words["Paused"], 72, kWhite)
        .face = engine::FontFace::Title;
    // Built before the pills that open it, drawn over the whole window.
    HistoryWindow& shown = buildHistoryWindow(window, history, words);
    // Here words is a key, looked up in the UiWords parameter of the same name when the pill is
    // made.
    struct Pill {
        const char* name;
        std::string_view picture;
        engine::Color ink;
        const char* words;
        const char* operation;
        std::function<void()> call;
    };
    // The settings pill finds the menu manager when pressed, while the others hold references to
    // the player or the history window, which must live as long as the buttons.
    const Pill pills[] = {
        {"resumeButton", path::primaryButton, kWhite, "Resume", "onResumeButtonClicked",
         [&player] { player.onResumeButtonClicked(); }},
        {"settingsButton", path::secondaryButton, kRose, "Settings", "SettingsBtnCallBack",
         [] { made<MenuManager>().PushMenu(GameState::SettingsPopup); }},
        {"historyButton", path::secondaryButton, kRose, "History", "ShowHistory",
         [&shown] { shown.Show(); }},
        {"homeButton", path::secondaryButton, kRose, "Home", "OnHomeButtonPressed",
         [&player] { player.OnHomeButtonPressed(); }},
    };
    // Offsets run from the card's middle, with y up: the four pills stand at 200, 10, -180 and
    // -370. The last one ends at -445, above the card's lower edge at -550; a fifth at -560 would
    // not fit.
    float y = 200;  // the first pill below the title's band
    for (const Pill& p : pills) {
        pill(card, p.name, {0, y}, p.picture, p.ink, words[p.words], p.operation, p.call);
        y -= kPillSize.y + 40;
    }
    player.pausePopup = &window;
    window.setActive(false);
}

}  // namespace lovelines::design::stage
