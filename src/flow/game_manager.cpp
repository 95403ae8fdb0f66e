#include "flow/game_manager.h"

#include "data/persistent_data.h"
#include "flow/single_instance.h"

namespace lovelines {
namespace {
struct RewardMode {
    int32_t mode = -1;
};
}  // namespace

GameManager* GameManager::Instance() { return lookUpInstance<GameManager>(); }

int32_t& GameManager::currMode() { return engine::Registry::running().get<RewardMode>().mode; }

void GameManager::onCreate() {
    currentState = initialState;
    if (!keepIfFirst(*this, "GameManager")) return;
    // Only the gem counters of chapter selection and the story screen follow the count.
    if (persistentData) {
        persistentData->gemsChanged = [this] {
            if (currentState != GameState::LevelSelection &&
                currentState != GameState::GameplayScreen) {
                return;
            }
            persistentData->refreshGemText(static_cast<int32_t>(currentState));
        };
    }
    // The handler takes no action; it keeps the event from ever being raised with none.
    if (GameManager* shared = Instance()) shared->attachGameStateChanged([](GameState) {});
}

int GameManager::attachGameStateChanged(OnGameStateChange handler) {
    handlers_.emplace_back(nextHandle_, std::move(handler));
    return nextHandle_++;
}

void GameManager::detachGameStateChanged(int handle) {
    std::erase_if(handlers_, [handle](auto& h) { return h.first == handle; });
}

void GameManager::ChangeGameStateTo(GameState g) {
    auto handlers = handlers_;  // a handler may attach or detach others
    for (auto& [handle, handler] : handlers) handler(g);
    previousState = currentState;
}

void GameManager::SetPlayerName(const std::string& playerName) {
    persistentData->IsPlayerNameSet("True");
    persistentData->Player_Name(playerName);
}

}  // namespace lovelines
