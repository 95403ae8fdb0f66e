#include "story/choice_button.h"

#include "data/persistent_data.h"
#include "flow/game_manager.h"
#include "flow/single_instance.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "story/dialogue_manager.h"
#include "story/dialogue_parser.h"
#include "story/game_play_panel.h"
#include "story/script_reader.h"

namespace lovelines {
namespace {

GamePlayPanel* stageOf(const DialogueManager& player) {
    if (auto* own = player.object().getInParents<GamePlayPanel>()) return own;
    return GamePlayPanel::Instance();
}

// The field between the first and the second `separator`, or everything after the first.
std::string secondField(const std::string& text, char separator) {
    size_t first = text.find(separator);
    if (first == std::string::npos) return {};
    size_t second = text.find(separator, first + 1);
    return text.substr(first + 1,
                       second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

void ChoiceButton::SetText(const std::string& newText) {
    if (auto* label = object().getInChildren<engine::Text>()) label->text = newText;
}

void ChoiceButton::SetOption(const std::string& newOption) {
    option = newOption;
    // Dumps and the headless `click` name the button by what it does.
    if (auto* button = object().get<engine::Button>()) button->onClick.argument = newOption;
}

void ChoiceButton::ParseOption() {
    if (!box) return;
    if (GamePlayPanel* stage = stageOf(*box); stage && stage->optionsPopup)
        stage->optionsPopup->setActive(false);
    box->playerTalking = false;
    if (option.find(',') == std::string::npos) {
        reject("has no action of the form action,argument");
        return;
    }
    std::string action = option.substr(0, option.find(','));
    std::string argument = secondField(option, ',');
    if (action == "line") {
        lineAction(argument);
    } else if (action == "dress") {
        dressAction(argument);
    } else if (action == "scene") {
        sceneAction(argument);
    }
    // Any other action only closes the window: the story goes on with the next tap.
}

void ChoiceButton::lineAction(const std::string& argument) {
    std::optional<int32_t> target = script::parseInt32(argument);
    if (!target) {
        reject("needs a line number, not \"" + argument + "\"");
        return;
    }
    const int32_t records = box->parser ? box->parser->count() : 0;
    if (*target < 0 || *target >= records) {
        reject("goes to record " + argument + ", which does not exist (the records are 0 to " +
               std::to_string(records - 1) + ")");
        return;
    }
    box->lineNum = *target;
    box->ParseLine();
    ++box->lineNum;
}

void ChoiceButton::dressAction(const std::string& argument) {
    std::optional<int32_t> index = script::parseInt32(argument);
    if (!index) {
        reject("needs a dress number, not \"" + argument + "\"");
        return;
    }
    GamePlayPanel* stage = stageOf(*box);
    if (!stage || !stage->kara) return;
    const auto& dresses = stage->karaDressesSprite;
    if (*index < 0 || static_cast<size_t>(*index) >= dresses.size()) {
        reject("asks for dress " + argument + ", but Kara's dresses are 0 to " +
               std::to_string(static_cast<int64_t>(dresses.size()) - 1));
        return;
    }
    stage->kara->picture = dresses[static_cast<size_t>(*index)];
    box->ParseLine();
    ++box->lineNum;
}

// The scene replaces the story screen, so the story is saved first at the line it comes back
// to: the one after the choice set.
void ChoiceButton::sceneAction(const std::string& argument) {
    engine::Scene* running = scene();
    std::string name = "Scene" + argument;
    if (!running || !running->hasScene(name)) {
        reject("loads the scene \"" + name + "\", which the game does not have");
        return;
    }
    GameManager& gm = made<GameManager>();
    gm.data().CurrentLineNumber(box->lineNum);
    gm.data().CurrentSavedLevel(gm.currentLevelID);
    running->loadScene(name);
}

void ChoiceButton::reject(const std::string& why) {
    std::string script = box->parser && !box->parser->scriptName().empty()
                             ? box->parser->scriptName()
                             : std::string("script");
    // The choice set is the line before the one the story goes on with.
    engine::log(script + ":" + std::to_string(int64_t{box->lineNum}) + ": the choice \"" + entry +
                "\" " + why + "; the story waits for the next tap");
}

}  // namespace lovelines
