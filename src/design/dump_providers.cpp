#include "design/dump_providers.h"

#include "flow/game_manager.h"
#include "flow/menu_manager.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "story/dialogue_manager.h"

namespace lovelines::design {

nlohmann::ordered_json storyDump() {
    engine::Scene* scene = engine::Scene::current();
    DialogueManager* player = scene ? scene->findOfType<DialogueManager>() : nullptr;
    if (!player) return nullptr;
    GameManager* gm = GameManager::Instance();
    return {
        {"chapter", gm ? gm->currentLevelID : 0},
        {"lineNum", player->lineNum},
        {"characterName", player->characterName},
        {"dialogue", player->dialogue},
        {"nameBox", player->nameBox ? player->nameBox->text : std::string()},
        {"shownText", player->dialogueBox ? player->dialogueBox->text : std::string()},
        {"playerTalking", player->playerTalking},
        {"isTyping", player->isTyping},
        {"isAnimationPlaying", player->isAnimationPlaying},
        {"lineBreakCount", player->lineBreakCount},
    };
}

nlohmann::ordered_json stateDump() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return nullptr;
    return static_cast<int32_t>(gm->currentState);
}

nlohmann::ordered_json stackDump() {
    nlohmann::ordered_json stack = nlohmann::ordered_json::array();
    if (MenuManager* mm = MenuManager::Instance())
        for (GameState g : mm->navigationStack) stack.push_back(static_cast<int32_t>(g));
    return stack;
}

}  // namespace lovelines::design
