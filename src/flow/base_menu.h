#pragma once
// The base of every screen and popup: the state it belongs to, whether it shows over the screen
// below, and the hooks the menu manager calls around showing and hiding it.
#include <functional>
#include <memory>

#include "flow/game_manager.h"
#include "platform/object.h"

namespace lovelines {

class BaseButtonsMenu;

class BaseMenu : public engine::Component {
public:
    GameState state = GameState::MainMenu;
    bool isPopup = false;
    BaseButtonsMenu* baseButtonsMenu = nullptr;

    // On a template: builds a fresh copy of the screen for the scene it will join (a detached
    // tree whose root carries the screen's component). Set by the screen's set-up.
    std::function<std::unique_ptr<engine::Object>(engine::Scene&)> buildCopy;

    virtual void BackBtnPressed();
    virtual void NextButtonPressed() {}

    void MenuWillAppear() {}
    void MenuDidAppear() {}
    void MenuWillDisappear() {}
    void MenuDidDisappear() {}
};

}  // namespace lovelines
