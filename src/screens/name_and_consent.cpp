/*
 * Stores the player's name and keeps consent as 1 or 0 under a single key, with the menu manager
 * moving between the popups. Withdrawing writes 0 and puts the consent popup in place of its own;
 * confirming there writes 1 and starts the remote values.
 */
#include "screens/name_and_consent.h"

#include "data/persistent_data.h"
#include "flow/menu_manager.h"
#include "platform/store/key_value_store.h"
#include "platform/ui.h"
#include "services/remote_values.h"
#include "ui/motion/transitions.h"

namespace lovelines {

void SetNamePanel::SetNameInFiles() {
    // A second press during the 0.35 second close would schedule another PopMenu, which could
    // remove the screen underneath as well.
    if (closing_) return;
    closing_ = true;
    std::string name = name_Field ? name_Field->text : std::string();
    if (name.empty()) name = "Kara";
    GameManager::Instance()->SetPlayerName(name);
    if (engine::Object* first = object().child(0)) {
        if (auto* scale = first->get<TransitionScale>()) scale->start(false, -1);
    }
    invoke(&SetNamePanel::PopMenu, 0.35);
}

void SetNamePanel::PopMenu() { MenuManager::Instance()->PopMenu(); }

void GDRPPopupCallbacks::onStart() {
    if (!scene()->store().hasKey(keys::GDRPEnable))
        (void)scene()->store().setInt(keys::GDRPEnable, 0);
}

void GDRPPopupCallbacks::OnPrivacyButtonClicked() {
    scene()->application().openURL(privacyPolicyAddress);
}

// Only switches the buttons' looks; consent is not stored until OnOkButtonClicked.
void GDRPPopupCallbacks::AcceptedButtonClicked() {
    if (AccetptButton) AccetptButton->setActive(false);
    if (AfterAccetpt) AfterAccetpt->setActive(true);
    if (OkButton) OkButton->setActive(false);
    if (AfterOk) AfterOk->setActive(true);
}

void GDRPPopupCallbacks::OnOkButtonClicked() {
    RemoteValues::Instance(*scene()).iniliaze();
    object().setActive(false);
    (void)scene()->store().setInt(keys::GDRPEnable, 1);
    // Read before PopMenu, which may change it. Only a popup opened from the loading screen goes
    // on to the synopsis; otherwise the pop alone decides what is seen.
    GameState before = GameManager::Instance()->previousState;
    MenuManager::Instance()->PopMenu();
    if (before == GameState::LoadingPanel)
        MenuManager::Instance()->PushMenu(GameState::SynopsisPanel);
}

void WithdrawPopup::YesBtnCallback() {
    (void)scene()->store().setInt(keys::GDRPEnable, 0);
    MenuManager::Instance()->PopMenu();
    MenuManager::Instance()->PushMenu(GameState::GDPRPopup);
}

void WithdrawPopup::NoBtnCallback() { MenuManager::Instance()->PopMenu(); }

}  // namespace lovelines
