/*
 * Builds the ending screen: a backdrop, a heart with sparkles, a heading and a framed text that a
 * typewriter fills in. The template holds only the state and a pointer to the builder, and each
 * copy gets a new tree from it. The builder puts the texts of the languages into the screen, then
 * hands it the typewriter that sits on the empty label.
 */
#include "design/motion.h"
#include "design/screens_kit.h"
#include "design/screens_templates.h"
#include "design/ui_words.h"
#include "platform/scene.h"
#include "screens/typing_screen.h"
#include "ui/text/ui_text_type_writer.h"

namespace lovelines::design {
namespace {

using namespace kit;

std::unique_ptr<engine::Object> buildEndingScreen(engine::Scene& scene) {
    auto root = screenRoot("EndPanel");
    auto& screen = screenOn<EndPanel>(*root, GameState::EndPanel, false);
    setUpTypingTexts(scene.resources(), screen, "Ending.txt");
    UiWords words = UiWords::current(scene);

    picture(fill(*root, "backdrop"), "UI/EndBg");
    // The heart hangs from the top edge, covering 150 to 300 units below it, so it ends 20 above
    // the heading's box at 320.
    engine::Object& heart = at(*root, "heart", {0.5f, 1}, {0, -150}, {150, 150});
    picture(heart, "UI/Heart").preserveAspect = true;
    motion::decorate(heart, TweenActionType::SCALE);
    motion::sparkles(*root, {{-230, -200, 60}, {240, -170, 44}, {-330, -330, 40}, {330, -360, 52}});
    text(at(*root, "heading", {0.5f, 1}, {0, -320}, {900, 120}), words["EndTitle"],
         {80, colour::white, engine::FontFace::Title});
    // A rounded panel over the lanterns, so the words read clearly in front of them.
    // The longest ending (Spanish) still ends inside its frame, clear of the heart at the top.
    engine::Object& veil = at(*root, "veil", {0.5f, 1}, {0, -480}, {960, 980});
    picture(veil, "UI/EndPanel");
    // An inset of 60 on each side leaves 840 by 860 of the 960 by 980 veil for the words.
    engine::Object& typed = fill(veil, "typingText", 60);
    text(typed, "",
         {48, colour::white, engine::FontFace::Body, engine::HAlign::Left, engine::VAlign::Top});
    auto& typewriter = typed.add<UITextTypeWriter>();
    typewriter.speed = kLongTextTypingSpeed;
    screen.typingText = &typewriter;
    return root;
}

}  // namespace

std::unique_ptr<engine::Object> endingScreenTemplate() {
    return kit::screenTemplate<EndPanel>("EndPanel", GameState::EndPanel, false,
                                         &buildEndingScreen);
}

}  // namespace lovelines::design
