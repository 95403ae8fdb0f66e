#pragma once
// Shows one screen per game state and keeps the pushed states on a navigation stack. Screens
// never show or hide each other; they push and pop states here.
#include <cstdint>
#include <map>
#include <vector>

#include "flow/base_menu.h"
#include "flow/game_manager.h"

namespace lovelines {

class MenuManager : public engine::Component {
public:
    enum class Mode : int32_t { Templates = 0, Objects = 1 };

    static MenuManager* Instance();

    // Set up with the menu manager.
    std::vector<BaseMenu*> menus;
    Mode mode = Mode::Templates;

    std::map<GameState, BaseMenu*> menuTable;
    std::map<GameState, engine::Ref<BaseMenu>> createdMenus;
    std::vector<GameState> navigationStack;  // bottom first
    engine::Ref<engine::Object> cam;

    void PushMenu(GameState g);
    void PopMenu();
    BaseMenu* GetMenuForState(GameState g);
    GameState NavigationStackPeek() const;
    void ShowMenu(BaseMenu* bm);
    void HideMenu(BaseMenu* bm);
    void HideAllMenus();
    void InformGameManager(GameState g);
    void PopulateMenuHashTable();
    void HandleGameStateChanged(GameState) {}

    // The live screen of a state (the copy in Templates mode), or null.
    BaseMenu* LiveMenu(GameState g);

protected:
    void onCreate() override;
    void onStart() override;

private:
    void setStates(GameState g);
};

}  // namespace lovelines
