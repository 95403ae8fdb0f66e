/*
 * Builds the consent popup, in which a check box must be accepted before a working OK button
 * appears. The check box and the button both exist twice in the same place, as a look for before
 * and one for after, and the later look starts hidden. The screen gets pointers to these four
 * objects, so it can swap them without building anything. Texts are read once, in the language
 * current when the copy is built.
 */
#include "design/screens_kit.h"
#include "design/screens_templates.h"
#include "design/settings.h"
#include "design/ui_words.h"
#include "platform/scene.h"
#include "screens/name_and_consent.h"

namespace lovelines::design {
namespace {

using namespace kit;

// The accept control: a check box with its words, in the look before or after acceptance.
engine::Object& acceptControl(engine::Object& card, std::string name, bool accepted,
                              const std::string& words) {
    // Both looks use this one function, so they line up exactly and nothing jumps when one
    // replaces the other.
    engine::Object& row = at(card, std::move(name), {0.5f, 0}, {0, 260}, {780, 130});
    picture(at(row, "box", {0, 0.5f}, {0, 0}, {96, 96}),
            accepted ? "UI/CheckBoxOn" : "UI/CheckBoxOff");
    // The words begin at 120, which leaves 24 after the box of 96, and fill the row to 120 + 660 =
    // 780.
    text(at(row, "words", {0, 0.5f}, {120, 0}, {660, 130}), words,
         {size::body, colour::ink, engine::FontFace::Body, engine::HAlign::Left});
    return row;
}

std::unique_ptr<engine::Object> buildConsentPopup(engine::Scene& scene) {
    auto root = screenRoot("GDRPPopupCallbacks");
    auto& screen = screenOn<GDRPPopupCallbacks>(*root, GameState::GDPRPopup, true);
    screen.privacyPolicyAddress = addresses().privacyPolicy;
    UiWords words = UiWords::current(scene);

    Popup p = popupOn(*root, {900, 1300}, words["ConsentTitle"]);
    engine::Object& card = *p.card;
    picture(at(card, "shield", {0.5f, 1}, {0, -280}, {110, 110}), "UI/Shield").preserveAspect =
        true;
    text(at(card, "body", {0.5f, 1}, {0, -405}, {760, 330}), words["ConsentBody"]);

    captionButton(card, "privacyButton", {0.5f, 0}, {0, 420}, {620, 130}, Look::Secondary,
                  words["PrivacyPolicy"], "OnPrivacyButtonClicked",
                  [&screen] { screen.OnPrivacyButtonClicked(); });

    engine::Object& before = acceptControl(card, "AccetptButton", false, words["AcceptTerms"]);
    // The button goes on the unchecked row alone; the checked one gets no click handler here, so
    // acceptance is not taken back by a second press.
    button(before, "AcceptedButtonClicked", [&screen] { screen.AcceptedButtonClicked(); });
    engine::Object& after = acceptControl(card, "AfterAccetpt", true, words["AcceptTerms"]);
    // Hidden until acceptance; with both rows active the two boxes would lie over each other.
    after.setActive(false);
    screen.AccetptButton = &before;
    screen.AfterAccetpt = &after;

    // Before acceptance the OK button is only a faded look; the working one replaces it.
    engine::Object& okLook = at(card, "OkButton", {0.5f, 0}, {0, 90}, kWideButton);
    // This is a picture and a label with no button bound to it, so a press before acceptance has
    // no operation to call.
    picture(okLook, "UI/ButtonPrimary").color = colour::faded;
    text(fill(okLook, "label"), words["Ok"],
         {size::button, colour::faded, engine::FontFace::Title});
    engine::Button& ok =
        captionButton(card, "AfterOk", {0.5f, 0}, {0, 90}, kWideButton, Look::Primary, words["Ok"],
                      "OnOkButtonClicked", [&screen] { screen.OnOkButtonClicked(); });
    // The working button has the same offset and size as the faded look and must stay hidden while
    // that one shows.
    ok.object().setActive(false);
    // The screen has to switch this pair together with the check box pair, or the OK button would
    // not match the box.
    screen.OkButton = &okLook;
    screen.AfterOk = &ok.object();
    return root;
}

}  // namespace

// The flag is true here and in the builder's `screenOn` call; the two must agree, as must the
// state.
std::unique_ptr<engine::Object> consentPopupTemplate() {
    return kit::screenTemplate<GDRPPopupCallbacks>("GDRPPopupCallbacks", GameState::GDPRPopup, true,
                                                   &buildConsentPopup);
}

}  // namespace lovelines::design
