#pragma once
// A strip of common menu buttons a screen may carry. It hides the back and next buttons unless
// they are set up as visible, and keeps an expanded flag for its menu button.
#include "platform/scene.h"

namespace lovelines {

class BaseButtonsMenu : public engine::Component {
public:
    bool isMenuExpanded = false;
    bool isEnable = true;
    bool isNextButtonVisible = false;
    bool isBackButtonVisible = false;
    engine::Object* MenuButton = nullptr;
    engine::Object* HomeButton = nullptr;
    engine::Object* ReplayButton = nullptr;
    engine::Object* SoundButton = nullptr;
    engine::Object* backButton = nullptr;
    engine::Object* nextButton = nullptr;

    void OnMenuButtonClicked();
    void OnHomeButtonClicked();
    void OnReplayButtonClicked();
    void toogleEnable() { isEnable = !isEnable; }
    void showNextButton();

protected:
    void onStart() override;
    void onDisable() override;

private:
    void applyButtonRules();
};

}  // namespace lovelines
