#include "data/persistent_data.h"
#include "design/screens_kit.h"
#include "design/screens_templates.h"
#include "design/ui_words.h"
#include "screens/name_and_consent.h"

namespace lovelines::design {
namespace {

using namespace kit;

std::unique_ptr<engine::Object> buildNameEntry() {
    auto root = screenRoot("SetNamePanel");
    auto& screen = screenOn<SetNamePanel>(*root, GameState::SetNameScreen, true);
    UiWords words = UiWords::current();

    // The card is the first child: its scale transition scales it in and, backwards, closes it.
    Popup p = popupOn(*root, {900, 980}, words["NameTitle"]);
    engine::Object& card = *p.card;
    picture(at(card, "heart", {0.5f, 1}, {0, -270}, {110, 110}), "UI/Heart").preserveAspect = true;
    text(at(card, "question", {0.5f, 1}, {0, -395}, {760, 160}), words["NameQuestion"]);

    engine::Object& field = at(card, "name_Field", {0.5f, 0}, {0, 330}, {760, 140});
    picture(field, "UI/InputField", true);
    auto& input = field.add<engine::InputField>();
    input.characterLimit = kPlayerNameLimit;
    input.placeholder = "Kara";
    input.focused = true;  // a keyboard player can type at once
    screen.name_Field = &input;

    captionButton(card, "confirmButton", {0.5f, 0}, {0, 120}, kWideButton, Look::Primary,
                  words["Confirm"], "SetNameInFiles", [&screen] { screen.SetNameInFiles(); });
    return root;
}

}  // namespace

std::unique_ptr<engine::Object> nameEntryTemplate() {
    return kit::screenTemplate<SetNamePanel>("SetNamePanel", GameState::SetNameScreen, true,
                                             &buildNameEntry);
}

}  // namespace lovelines::design
