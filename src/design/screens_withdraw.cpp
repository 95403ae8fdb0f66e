/*
 * Builds the popup that asks whether to withdraw, with a shield, a text and two answers. The
 * shared popup code makes the dim layer and the card, and each answer calls its own method on the
 * screen.
 */
#include "design/screens_kit.h"
#include "design/screens_templates.h"
#include "design/ui_words.h"
#include "platform/scene.h"
#include "screens/name_and_consent.h"

namespace lovelines::design {
namespace {

using namespace kit;

std::unique_ptr<engine::Object> buildWithdrawPopup(engine::Scene& scene) {
    auto root = screenRoot("WithdrawPopup");
    auto& screen = screenOn<WithdrawPopup>(*root, GameState::WithdrawPopup, true);
    UiWords words = UiWords::current(scene);

    Popup p = popupOn(*root, {900, 1000}, words["WithdrawTitle"]);
    engine::Object& card = *p.card;
    picture(at(card, "shield", {0.5f, 1}, {0, -250}, {120, 120}), "UI/Shield").preserveAspect =
        true;
    // The text covers 390 to 690 below the card's top, between the shield, which ends at 370, and
    // the buttons, which begin at 1000 - 120 - 140 = 740.
    text(at(card, "body", {0.5f, 1}, {0, -390}, {760, 300}), words["WithdrawBody"]);
    // Offsets of 200 either way with a width of 360 leave a gap of 40 between the answers.
    captionButton(card, "yesButton", {0.5f, 0}, {-200, 120}, {360, 140}, Look::Secondary,
                  words["Yes"], "YesBtnCallback", [&screen] { screen.YesBtnCallback(); });
    captionButton(card, "noButton", {0.5f, 0}, {200, 120}, {360, 140}, Look::Primary, words["No"],
                  "NoBtnCallback", [&screen] { screen.NoBtnCallback(); });
    return root;
}

}  // namespace

std::unique_ptr<engine::Object> withdrawPopupTemplate() {
    return kit::screenTemplate<WithdrawPopup>("WithdrawPopup", GameState::WithdrawPopup, true,
                                              &buildWithdrawPopup);
}

}  // namespace lovelines::design
