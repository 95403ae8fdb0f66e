/*
 * Keeps the state of a button strip: clicks flip the expanded flag or are logged, and the
 * visibility rules run at start and on disable.
 */
#include "ui/motion/base_buttons_menu.h"

#include "platform/log.h"

namespace lovelines {

// Only ever hides. A next button revealed by showNextButton() is hidden again on disable unless
// isNextButtonVisible is set.
void BaseButtonsMenu::applyButtonRules() {
    if (!isBackButtonVisible && backButton) backButton->setActive(false);
    if (!isNextButtonVisible && nextButton) nextButton->setActive(false);
}

void BaseButtonsMenu::onStart() {
    isMenuExpanded = false;
    isEnable = true;
    applyButtonRules();
}

void BaseButtonsMenu::onDisable() {
    if (isMenuExpanded) OnMenuButtonClicked();
    applyButtonRules();
}

// An accepted click locks the button; further clicks do nothing until toogleEnable() unlocks it.
void BaseButtonsMenu::OnMenuButtonClicked() {
    if (!isEnable) return;
    isEnable = false;
    isMenuExpanded = !isMenuExpanded;
    engine::log("Menu Button Clicked");
}

void BaseButtonsMenu::OnHomeButtonClicked() { engine::log("Home Button Clicked"); }

void BaseButtonsMenu::OnReplayButtonClicked() { engine::log("Replay Button Clicked"); }

void BaseButtonsMenu::showNextButton() {
    if (nextButton) nextButton->setActive(true);
}

}  // namespace lovelines
