/*
 * Builds the synopsis screen: a paper scroll with a heading, a text typed out by a typewriter and
 * a button to skip it. The builder fills the screen with the texts of the languages and gives it
 * the typewriter, which shares an object with the empty label. The template holds the state and
 * the builder, so each copy starts with an empty label again.
 */
#include "design/screens_kit.h"
#include "design/screens_templates.h"
#include "design/ui_words.h"
#include "platform/scene.h"
#include "screens/typing_screen.h"
#include "ui/text/ui_text_type_writer.h"

namespace lovelines::design {
namespace {

using namespace kit;

std::unique_ptr<engine::Object> buildSynopsisScreen(engine::Scene& scene) {
    auto root = screenRoot("SynopsisPanel");
    auto& screen = screenOn<SynopsisPanel>(*root, GameState::SynopsisPanel, false);
    setUpTypingTexts(scene.resources(), screen, "Synopsis.txt");
    UiWords words = UiWords::current(scene);

    picture(fill(*root, "backdrop"), "UI/SynopsisBg");
    // Inside the scroll's paper, between its two rollers.
    text(at(*root, "heading", {0.5f, 1}, {0, -355}, {780, 100}), words["SynopsisTitle"],
         {size::heading, colour::rose, engine::FontFace::Title});
    // The heading's box ends 355 + 100 = 455 below the top, so the text begins 20 units under it.
    engine::Object& typed = at(*root, "typingText", {0.5f, 1}, {0, -475}, {790, 1050});
    text(typed, "",
         {46, colour::ink, engine::FontFace::Body, engine::HAlign::Left, engine::VAlign::Top});
    auto& typewriter = typed.add<UITextTypeWriter>();
    typewriter.speed = kLongTextTypingSpeed;
    screen.typingText = &typewriter;

    // In the paper's corner, clear of the banner strip at the foot of the screen.
    captionButton(*root, "skipButton", {1, 0}, {-140, 320}, {280, 110}, Look::Small, words["Skip"],
                  "SkipBtnCallBack", [&screen] { screen.SkipBtnCallBack(); });
    return root;
}

}  // namespace

std::unique_ptr<engine::Object> synopsisScreenTemplate() {
    return kit::screenTemplate<SynopsisPanel>("SynopsisPanel", GameState::SynopsisPanel, false,
                                              &buildSynopsisScreen);
}

}  // namespace lovelines::design
