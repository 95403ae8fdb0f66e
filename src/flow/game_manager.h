#pragma once
// The long-lived game object: the screen states, the current and previous one, the state-change
// event, the chapter being played, the persisted player data and the reward mode.
#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace lovelines {

class PersistentData;

class GameManager : public engine::Component {
public:
    enum class GameState : int32_t {
        MainMenu = 0,
        LevelSelection = 1,
        SetNameScreen = 2,
        GameplayScreen = 3,
        LoadingPanel = 4,
        SynopsisPanel = 5,
        EndPanel = 6,
        GDPRPopup = 8,
        WithdrawPopup = 9,
        LevelCompletePanels = 11,
        SettingsPopup = 12,  // the reading settings, over chapter selection or the paused story
    };
    using OnGameStateChange = std::function<void(GameState)>;

    // The one game manager of the running game; looked up, never made.
    static GameManager* Instance();

    // Set up with the game manager.
    PersistentData* persistentData = nullptr;
    // The player's data, which the set-up always gives the game manager.
    PersistentData& data() const {
        assert(persistentData && "the set-up gives the game manager its data");
        return *persistentData;
    }
    GameState initialState = GameState::LoadingPanel;

    int32_t currentLevelID = 0;
    GameState previousState = GameState::MainMenu;
    GameState currentState = GameState::MainMenu;

    // Which screen last asked for a rewarded video (-1 none).
    static int32_t& currMode();
    static constexpr int32_t MODE_MAINMENU = 1;
    static constexpr int32_t MODE_GAMEPLAY = 2;
    static constexpr int32_t MODE_2XGEMS = 3;

    // The state-change event: handlers run in the order they were attached.
    int attachGameStateChanged(OnGameStateChange handler);
    void detachGameStateChanged(int handle);
    size_t gameStateChangedHandlers() const { return handlers_.size(); }

    // Raises the event with g, then takes the current state as the previous one.
    void ChangeGameStateTo(GameState g);
    void SetPlayerName(const std::string& playerName);
    void HandleGameStateChanged(GameState) {}

protected:
    void onCreate() override;

private:
    std::vector<std::pair<int, OnGameStateChange>> handlers_;
    int nextHandle_ = 1;
};

using GameState = GameManager::GameState;

}  // namespace lovelines
