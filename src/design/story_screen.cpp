#include "design/story_screen.h"

#include "data/persistent_data.h"
#include "design/placeholder_art.h"
#include "story/dialogue_manager.h"
#include "story/game_play_panel.h"
#include "ui/text/ui_text_type_writer.h"

namespace lovelines::design {
namespace {

using engine::Color;
using engine::Object;

// Where the story screen's art is looked for; until a picture exists its placeholder colour
// shows instead.
namespace art {
constexpr std::string_view firstBackground = "Bg/0";
constexpr std::string_view speechBox = "UI/SpeechBox";
constexpr std::string_view thinkingBox = "UI/ThinkingBox";
constexpr std::string_view storyBox = "UI/StoryBox";
constexpr std::string_view gemIcon = "UI/Gem";
constexpr std::string_view pauseIcon = "UI/Pause";
constexpr std::string_view breakScreen = "UI/Break";
constexpr std::string_view pauseWindow = "UI/PauseWindow";
}  // namespace art

constexpr Color kInk{0.12f, 0.08f, 0.14f, 1};
constexpr Color kWhite{1, 1, 1, 1};

void buildTextBox(Object& root, GamePlayPanel& panel, DialogueManager& player) {
    Object& box = placed(root, "current_box", {0.5f, 0}, {0, 60}, {1000, 460});
    panel.current_box = &picture(box, art::storyBox, {0.98f, 0.94f, 0.96f, 0.95f});
    box.setActive(false);  // shown by the first line that presents a speaker

    Object& name = placed(box, "nameBox", {0, 1}, {30, 70}, {520, 90});
    picture(name, "", {0.55f, 0.18f, 0.36f, 1}).raycastTarget = false;
    player.nameBox = &label(name, "", 52, kWhite);
    player.nameBox->face = engine::FontFace::Title;

    Object& text = stretched(box, "dialogueBox", 48);
    player.dialogueBox = &label(text, "", 46, kInk, engine::HAlign::Left);
    player.dialogueBox->valign = engine::VAlign::Top;
    auto& typewriter = text.add<UITextTypeWriter>();
    typewriter.speed = kStoryTypingSpeed;
    typewriter.dialogueManager = &player;
}

void buildPauseWindow(Object& root, DialogueManager& player) {
    Object& window = stretched(root, "pausePopup");
    picture(window, "", {0, 0, 0, 0.6f});
    Object& card = placed(window, "window", {0.5f, 0.5f}, {0, 0}, {800, 720});
    picture(card, art::pauseWindow, {0.98f, 0.94f, 0.96f, 1});
    label(placed(card, "title", {0.5f, 1}, {0, -120}, {700, 120}), "Paused", 72, kInk);
    button(card, "resumeButton", {0.5f, 0.5f}, {0, -10}, {520, 150}, "Resume",
           "onResumeButtonClicked", [&player] { player.onResumeButtonClicked(); });
    button(card, "homeButton", {0.5f, 0}, {0, 210}, {520, 150}, "Home", "OnHomeButtonPressed",
           [&player] { player.OnHomeButtonPressed(); });
    player.pausePopup = &window;
    window.setActive(false);
}

}  // namespace

std::unique_ptr<engine::Object> buildStoryScreen() {
    auto root = engine::Object::create("GamePlayPanel");
    root->rect.anchorMin = {0, 0};
    root->rect.anchorMax = {1, 1};
    root->rect.size = {0, 0};
    auto& panel = root->add<GamePlayPanel>();
    panel.state = GameState::GameplayScreen;
    auto& player = root->add<DialogueManager>();

    Object& bg = stretched(*root, "bg");
    panel.bg = &picture(bg, art::firstBackground, {0.93f, 0.82f, 0.86f, 1});
    panel.bg->raycastTarget = false;
    panel.speechBox = pictureIfPresent(art::speechBox);
    panel.thinkingBox = pictureIfPresent(art::thinkingBox);
    panel.storyBox = pictureIfPresent(art::storyBox);

    buildTextBox(*root, panel, player);

    Object& gems = placed(*root, "gemsText", {0, 1}, {40, -40}, {260, 100});
    picture(gems, "", {0.2f, 0.1f, 0.25f, 0.7f}).raycastTarget = false;
    panel.gemsText = &label(gems, "", 56, kWhite, engine::HAlign::Right);
    picture(placed(gems, "gemIcon", {0, 0.5f}, {14, 0}, {72, 72}), art::gemIcon,
            {0.4f, 0.85f, 0.95f, 1})
        .raycastTarget = false;
    PersistentData::registerGemText(static_cast<int32_t>(GameState::GameplayScreen),
                                    panel.gemsText);

    Object& pause = placed(*root, "pauseButton", {1, 1}, {-40, -40}, {130, 130});
    picture(pause, art::pauseIcon, {0.55f, 0.18f, 0.36f, 1});
    pause.add<engine::Button>().bind("onPauseButtonClicked",
                                     [&player] { player.onPauseButtonClicked(); });
    label(stretched(pause, "label"), "II", 60);

    Object& breakPopup = stretched(*root, "AdPopup");
    picture(breakPopup, art::breakScreen, {0.1f, 0.05f, 0.12f, 0.92f});
    label(placed(breakPopup, "label", {0.5f, 0.5f}, {0, 0}, {900, 200}), "A short break...", 64);
    panel.AdPopup = &breakPopup;
    breakPopup.setActive(false);

    buildPauseWindow(*root, player);
    return root;
}

std::unique_ptr<engine::Object> storyScreenTemplate() {
    auto made = engine::Object::create("GamePlayPanel");
    auto& panel = made->add<GamePlayPanel>();
    panel.state = GameState::GameplayScreen;
    panel.isPopup = false;
    panel.buildCopy = &buildStoryScreen;
    return made;
}

}  // namespace lovelines::design
