#include <algorithm>

#include "data/persistent_data.h"
#include "design/screens_kit.h"
#include "design/screens_templates.h"
#include "design/ui_words.h"
#include "platform/scene.h"
#include "platform/utf8.h"
#include "screens/name_and_consent.h"

namespace lovelines::design {
namespace {

using namespace kit;

// The field's words inside its frame, with room on both sides: the placeholder faded and the
// typed name in ink, both in one face and size, and a caret while the field has the keys.
constexpr float kFieldSize = 52;
constexpr float kFieldInset = 34;
constexpr engine::Vec2 kFieldFrame{760, 140};

// About how wide the body face sets `words`, in units of its size: wide capitals a whole size,
// other capitals three quarters, small letters a little over half.
float widthInEms(std::string_view words) {
    float width = 0;
    for (size_t at = 0; at < words.size(); at += engine::utf8::codePointSize(words, at)) {
        const char c = words[at];
        width += c == 'W' || c == 'M'   ? 1.f
                 : c == 'w' || c == 'm' ? 0.85f
                 : c >= 'A' && c <= 'Z' ? 0.75f
                                        : 0.6f;
    }
    return std::max(width, 1.f);
}

class FieldWords : public engine::Component {
public:
    engine::InputField* field = nullptr;
    engine::Text* shown = nullptr;

protected:
    void onStart() override { onUpdate(); }
    void onUpdate() override {
        const bool empty = field->text.empty();
        std::string words =
            (empty ? field->placeholder : field->text) + (field->focused ? "|" : "");
        if (words == shown->text) return;
        // A long name gets smaller letters rather than running out of the frame.
        const float room = kFieldFrame.x - 2 * kFieldInset;
        shown->fontSize = std::min(kFieldSize, room / widthInEms(words));
        shown->text = std::move(words);
        shown->color = empty ? colour::soft : colour::ink;
    }
};

std::unique_ptr<engine::Object> buildNameEntry(engine::Scene& scene) {
    auto root = screenRoot("SetNamePanel");
    auto& screen = screenOn<SetNamePanel>(*root, GameState::SetNameScreen, true);
    UiWords words = UiWords::current(scene);

    // The card is the first child: its scale transition scales it in and, backwards, closes it.
    Popup p = popupOn(*root, {900, 980}, words["NameTitle"]);
    engine::Object& card = *p.card;
    // A question of two lines (as in Spanish and Portuguese) still ends clear of the field.
    picture(at(card, "heart", {0.5f, 1}, {0, -268}, {88, 88}), "UI/Heart").preserveAspect = true;
    text(at(card, "question", {0.5f, 1}, {0, -362}, {760, 150}), words["NameQuestion"]);

    engine::Object& field = at(card, "name_Field", {0.5f, 0}, {0, 310}, kFieldFrame);
    picture(field, "UI/InputField", true);
    auto& input = field.add<engine::InputField>();
    input.characterLimit = kPlayerNameLimit;
    input.placeholder = "Kara";
    input.focused = true;  // a keyboard player can type at once
    screen.name_Field = &input;
    // A label of the field's own (left empty) tells the renderer the screen draws the words.
    text(field, "");
    auto& fieldWords = field.add<FieldWords>();
    fieldWords.field = &input;
    engine::Text& typed =
        text(fill(field, "typed", kFieldInset), "",
             {kFieldSize, colour::ink, engine::FontFace::Body, engine::HAlign::Left});
    typed.wrap = false;
    fieldWords.shown = &typed;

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
