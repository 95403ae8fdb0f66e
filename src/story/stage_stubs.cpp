// Stand-ins for the stage: choices, presentation, effects, the chapter end and the story
// screen's own operations, just enough for chapters to play and chain. The real ones replace
// this file as a whole.
#include "data/persistent_data.h"
#include "flow/menu_manager.h"
#include "flow/single_instance.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "story/dialogue_manager.h"
#include "story/game_play_panel.h"

namespace lovelines {
namespace {
engine::PerGame<engine::Ref<GamePlayPanel>> panelInstance;
}  // namespace

GamePlayPanel* GamePlayPanel::Instance() { return lookUpInstance(panelInstance.get()); }

void GamePlayPanel::onCreate() {
    // The counter is written once, at creation, so a later change of the total does not reach it
    // from here. If the text, the game manager or its data is missing, the label keeps what it
    // had.
    GameManager* gm = GameManager::Instance();
    if (gemsText && gm && gm->persistentData)
        gemsText->text = std::to_string(gm->persistentData->Total_Gems());
}

void GamePlayPanel::PlaySound(int32_t) {}

void DialogueManager::CreateButtons() { engine::log("choices not built yet"); }

void DialogueManager::ClearButtons() {
    if (!buttons.empty()) buttons.clear();
}

void DialogueManager::TurnOnCharacter(int) {}

void DialogueManager::TurnOffAllCharacters() {}

void DialogueManager::ChangeExpressions() {}

// Only shows the current box; the record's speaker is not read here.
void DialogueManager::presentSpeaker() {
    GamePlayPanel* stage = panel();
    if (stage && stage->current_box) stage->current_box->object().setActive(true);
}

// With nothing to draw, the line counts as played at once: at lineNum 12 this sets 13 and parses
// that. Without the step on, the story would stay at the dress record.
void DialogueManager::ChangeCharacterDress() {
    isTyping = false;
    lineNum += 1;
    ParseLine();
}

// Goes straight on like a dress change; lineNum must move before ParseLine() so that the next
// record is the one parsed.
void DialogueManager::ChangeBG() {
    isTyping = false;
    lineNum += 1;
    ParseLine();
}

void DialogueManager::PlaySound() {
    isTyping = false;
    lineNum += 1;
    ParseLine();
}

// Unlike the three above, this leaves lineNum alone and parses nothing, so the story does not move
// on from here.
void DialogueManager::ShowItem() { isTyping = false; }

void DialogueManager::PlayScreenWrapupAnimation(bool) {}

void DialogueManager::PlayClockAnimation() {}

void DialogueManager::CloseAdScreen() {}

void DialogueManager::EndClockAnimation() {}

void DialogueManager::EndAnimation() {}

void DialogueManager::ShowAd() {}

void DialogueManager::GoToNext() {}

// currentLevel only goes into the log. Without a menu manager no screen is pushed.
void DialogueManager::LevelComplete(int32_t currentLevel) {
    engine::log("chapter end not built yet: chapter " + std::to_string(currentLevel) + " ends");
    if (MenuManager* mm = MenuManager::Instance()) mm->PushMenu(GameState::LevelSelection);
}

}  // namespace lovelines
