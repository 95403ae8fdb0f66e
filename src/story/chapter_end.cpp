#include <cstdint>

#include "data/persistent_data.h"
#include "flow/menu_manager.h"
#include "platform/store/key_value_store.h"
#include "services/custom_analytics.h"
#include "story/dialogue_manager.h"

namespace lovelines {

// The end of a chapter, in a fixed order: rewards and the break counter, then the events, then
// the next screen.
void DialogueManager::LevelComplete(int32_t currentLevel) {
    GameManager& gm = *GameManager::Instance();
    PersistentData& data = *gm.persistentData;
    if (currentLevel >= 1 && currentLevel <= 8) {
        (void)scene()->store().setInt(keys::lineBreakCount, 0);
    } else if (currentLevel == 9) {
        if (data.IsGameCompleted() == "False") {
            data.AddGems(4);
            data.IsGameCompleted("True");
        }
        (void)scene()->store().setInt(keys::lineBreakCount, 0);
    }
    CustomAnalytics::logLevelCompleted(*scene(), std::to_string(gm.currentLevelID));
    if (currentLevel == 9) {
        MenuManager::Instance()->PushMenu(GameState::EndPanel);
        return;
    }
    data.CurrentLineNumber(0);
    // The number comes from the script: never let it overflow.
    data.CurrentSavedLevel(currentLevel < INT32_MAX ? currentLevel + 1 : currentLevel);
    CustomAnalytics::logDesignEvent(*scene(),
                                    "Level_Unlocked_" + std::to_string(data.CurrentSavedLevel()));
    MenuManager::Instance()->PushMenu(GameState::LevelCompletePanels);
}

}  // namespace lovelines
