#include "data/reading_settings.h"
#include "design/content_tables.h"
#include "design/placeholder_art.h"
#include "design/story_stage.h"
#include "platform/scene.h"
#include "screens/chapter_history.h"
#include "story/choice_button.h"
#include "story/dialogue_manager.h"
#include "story/game_play_panel.h"

namespace lovelines::design::stage {
namespace {

constexpr engine::Vec2 kButtonSize{920, 150};
// Still short of the 200 between two buttons' centres.
constexpr engine::Vec2 kLargeButtonSize{920, 180};

// One choice button: its picture and label are filled in by the story player. Made when a
// choice set opens, so it takes the text size in force then.
std::unique_ptr<engine::Object> choiceButton(engine::KeyValueStore& store) {
    const bool large = ReadingSettings::stored(store).size == TextSize::Large;
    const design::TextBox& words = large ? kChoiceTextLarge : kChoiceText;
    auto button = engine::Object::create("choice");
    button->rect.size = large ? kLargeButtonSize : kButtonSize;
    art(*button, "").raycastTarget = true;
    auto& choice = button->add<ChoiceButton>();
    button->add<engine::Button>().bind("ParseOption", [&choice] {
        if (choice.box)
            if (auto* history = choice.box->object().get<ChapterHistory>())
                history->ChoicePicked(choice);
        choice.ParseOption();
    });
    engine::Object& shown =
        placed(*button, "label", {0.5f, 0.5f}, {0, 4}, {words.width, words.height});
    label(shown, "", words.fontSize, kInk);
    return button;
}

}  // namespace

void buildChoices(engine::Object& playerObject, GamePlayPanel& panel, DialogueManager& player) {
    engine::Object& window =
        placed(playerObject, "optionsPopup", {0.5f, 0.5f}, {0, 86}, {1002, 759});
    art(window, path::choiceWindow);
    panel.optionsPopup = &window;
    window.setActive(false);
    player.choiceBox = [&player] { return choiceButton(player.scene()->store()); };
    player.simpleChoiceBtnImage = std::string(path::choiceButton);
}

}  // namespace lovelines::design::stage
