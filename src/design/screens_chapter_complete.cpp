/*
 * Builds the panel shown at a chapter's end: a card with a pulsing gem, a button to double the
 * reward, a way home, and a hidden popup with the rewarded offer. The template names the builder;
 * the builder puts the screen component on the root, gives it pointers to the parts it must show,
 * hide or move, and binds the buttons to its methods. A small component watches the doubling
 * button and resizes the card when that button goes or comes back. The picture sizes listed for
 * preparation come from the same constants as the layout.
 */
#include <string>

#include "design/motion.h"
#include "design/screens_kit.h"
#include "design/screens_templates.h"
#include "design/ui_words.h"
#include "flow/game_manager.h"
#include "flow/single_instance.h"
#include "platform/layout.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "story/level_complete_panel.h"
#include "story/look_ahead.h"

namespace lovelines::design {
namespace {

using namespace kit;
using engine::Object;

// Once the 2X offer is taken its button hides, and the card closes up from its foot so no hole is
// left where the button was; the card's top, and all above the buttons, stay where they are.
class ClosesUpWithoutOffer : public engine::Component {
public:
    // Watched but not owned; while it is null the card counts as open and keeps its size.
    Object* offer = nullptr;
    // Height in canvas units that the card loses while the offer is hidden.
    float by = 0;

protected:
    // Compares the button's state with the last one acted on, so the size changes once per switch
    // and not every frame. The button's own flag is read, so hiding the whole panel does not count
    // as taking the offer.
    void onUpdate() override {
        const bool closed = offer && !offer->activeSelf();
        if (closed == closed_) return;
        closed_ = closed;
        // A negative shrink undoes the change when the offer comes back.
        const float shrink = closed ? by : -by;
        object().rect.size.y -= shrink;
        engine::Vec2 at = object().anchoredPosition();
        // The card is centred on its position, so half the lost height is added to y to hold the
        // top. With 170 taken from 1240 and y going from 60 to 145, the top stays at 60 + 620 =
        // 145 + 535 = 680, while the foot rises by 170.
        object().setAnchoredPosition({at.x, at.y + shrink / 2});
    }

private:
    bool closed_ = false;
};

// The popup is built in full and then hidden; the screen gets its root, and needs no more to show
// it later.
void buildOffer(Object& root, LevelCompletePanel& screen, const UiWords& words) {
    Popup p = popup(root, "rewardedPopup", {900, 1000}, words["DoubleTitle"]);
    Object& card = *p.card;
    gemAmount(card, "reward", {0.5f, 1}, {0, -240}, 200, "+10", 80);
    text(at(card, "question", {0.5f, 1}, {0, -480}, {760, 200}), words["DoubleQuestion"]);
    captionButton(card, "watchButton", {0.5f, 0}, {0, 120}, {560, 140}, Look::Primary,
                  words["Watch"], "ShowRewardedVideoAd",
                  [&screen] { screen.ShowRewardedVideoAd(); });
    engine::Button& close =
        iconButton(card, "closeButton", {1, 1}, {-20, -20}, {110, 110}, "UI/Close", "WatchAdCross",
                   [&screen] { screen.WatchAdCross(); });
    // The button's top right corner becomes its reference point, so the offset of -20, -20 is
    // measured from that corner to the card's.
    close.object().rect.pivot = {1, 1};
    screen.rewardedPopup = p.root;
    p.root->setActive(false);
}

// These sizes are used both to lay out the card and to announce its pictures. Changing a size here
// keeps the two in step; writing a number in just one place would part them.
constexpr engine::Vec2 kCardSize{920, 1240};
constexpr engine::Vec2 kButtonSize{600, 150};
constexpr engine::Vec2 kVideoSize{80, 80};
constexpr float kSparkles[] = {70, 52, 44};

// The lambdas below keep a reference to `screen`, which belongs to the root, as do the buttons
// that hold them. The words are read once here, so the texts keep the language of the moment the
// copy was built.
std::unique_ptr<Object> buildChapterComplete(engine::Scene& scene) {
    auto root = screenRoot("LevelCompletePanel");
    auto& screen = screenOn<LevelCompletePanel>(*root, GameState::LevelCompletePanels, false);
    UiWords words = UiWords::current(scene);

    picture(fill(*root, "backdrop"), "UI/LoadingBg");
    Object& card = at(*root, "window", {0.5f, 0.5f}, {0, 60}, kCardSize);
    picture(card, "UI/Popup");
    text(at(card, "title", {0.5f, 1}, {0, -124}, {780, 130}), words["CompleteTitle"],
         {size::heading, colour::white, engine::FontFace::Title});

    // The chapter just finished, as the chapter end left it.
    int32_t chapter = made<GameManager>().currentLevelID;
    // A number outside 1 to 9 leaves the line out, and the rest of the card keeps its place.
    if (chapter >= 1 && chapter <= 9)
        text(at(card, "chapter", {0.5f, 1}, {0, -300}, {780, 80}),
             words["Chapter"] + " " + std::to_string(chapter),
             {size::body, colour::soft, engine::FontFace::Title});

    // The gem pulses while the panel shows; the reward's own pulse is the gem's, inside it, so
    // stopping that one leaves this one going.
    Object& glow = at(card, "gemPulse", {0.5f, 1}, {0, -390}, {220, 220});
    motion::decorate(glow, TweenActionType::SCALE);
    Object& gem = fill(glow, "diamondScaling");
    picture(gem, "UI/Gem").preserveAspect = true;
    // The screen gets the inner gem, not `glow`, so whatever it does to that object leaves the
    // outer pulse alone.
    screen.diamondScaling = &gem;
    // The places count from the middle of the card's top edge, the default anchor, so a negative y
    // goes down.
    motion::sparkles(
        card, {{-165, -440, kSparkles[0]}, {150, -415, kSparkles[1]}, {135, -585, kSparkles[2]}});
    text(at(card, "message", {0.5f, 1}, {0, -625}, {780, 175}), words["CompleteMessage"]);

    engine::Button& offer =
        captionButton(card, "rewardedButton", {0.5f, 0}, {0, 245}, kButtonSize, Look::Primary,
                      words["DoubleOffer"], "On2XCoinsGemsButtonClicked",
                      [&screen] { screen.On2XCoinsGemsButtonClicked(); });
    picture(at(offer.object(), "video", {0, 0.5f}, {40, 4}, kVideoSize), "UI/Play").preserveAspect =
        true;
    screen.rewardedButton = &offer.object();

    captionButton(card, "homeButton", {0.5f, 0}, {0, 75}, kButtonSize, Look::Secondary,
                  words["Home"], "HomeClicked", [&screen] { screen.HomeClicked(); });
    auto& closing = card.add<ClosesUpWithoutOffer>();
    closing.offer = &offer.object();
    // The offer sits at 245 and home at 75 above the foot. When the foot rises by their
    // difference, 170, the home button lands exactly where the offer stood. If either offset
    // changes, this must change with it.
    closing.by = 245 - 75;  // one button's step

    buildOffer(*root, screen, words);
    return root;
}

}  // namespace

// Lists the larger pictures with the sizes they are drawn at. A picture or size changed in the
// builder has to be changed here too.
void sayChapterCompletePictures(engine::Resources& resources) {
    std::vector<engine::Resources::Prepared> pictures = {{"UI/LoadingBg", engine::kCanvasSize},
                                                         {"UI/Popup", kCardSize},
                                                         {"UI/ButtonPrimary", kButtonSize},
                                                         {"UI/ButtonSecondary", kButtonSize},
                                                         {"UI/Play", kVideoSize}};
    // The twinkles share one picture at three sizes, so it is listed three times, with 70, 52 and
    // 44.
    for (float side : kSparkles) pictures.push_back({"UI/Sparkle", engine::Vec2{side, side}});
    resources.setScreenPictures(std::string(kChapterCompleteScreen), std::move(pictures));
}

// State and flag are the same as those the builder gives to `screenOn`; change them in both
// places.
std::unique_ptr<engine::Object> chapterCompleteTemplate() {
    return kit::screenTemplate<LevelCompletePanel>(
        "LevelCompletePanel", GameState::LevelCompletePanels, false, &buildChapterComplete);
}

}  // namespace lovelines::design
