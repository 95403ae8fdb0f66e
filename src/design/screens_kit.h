#pragma once
// What the screens around the story are built from: one palette, full-screen roots and
// backdrops, labels, picture buttons bound by operation name, popups centred over a dim backdrop
// that scale in, and the template that carries a screen's state. Canvas units (1080 x 1920, y up).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/ui_words.h"
#include "flow/base_menu.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace lovelines {
class TransitionScale;
class TypingScreen;
}  // namespace lovelines

namespace lovelines::design::kit {

namespace colour {
inline constexpr engine::Color ink{0.29f, 0.11f, 0.27f, 1};   // body text on light cards
inline constexpr engine::Color rose{0.84f, 0.25f, 0.50f, 1};  // accents, secondary buttons
inline constexpr engine::Color soft{0.50f, 0.33f, 0.47f, 1};  // captions
inline constexpr engine::Color white{1, 1, 1, 1};
inline constexpr engine::Color dim{0.10f, 0.02f, 0.10f, 0.62f};  // behind popups
inline constexpr engine::Color faded{1, 1, 1, 0.45f};            // a control not yet usable
}  // namespace colour

// Text sizes for a phone held at arm's length.
namespace size {
inline constexpr float title = 72;
inline constexpr float heading = 64;
inline constexpr float body = 44;
inline constexpr float button = 48;
}  // namespace size

// Standard buttons, as drawn.
inline constexpr engine::Vec2 kWideButton{560, 150};
inline constexpr engine::Vec2 kIcon{120, 120};

// A detached object covering its whole parent.
std::unique_ptr<engine::Object> screenRoot(std::string name);
// A child filling its parent less `inset` on each side.
engine::Object& fill(engine::Object& parent, std::string name, float inset = 0);
// A child of `size` whose pivot sits at `anchor` of the parent (both 0..1), moved by `offset`.
engine::Object& at(engine::Object& parent, std::string name, engine::Vec2 anchor,
                   engine::Vec2 offset, engine::Vec2 size);

// A picture by resource path ("UI/Popup"); it shows once the art exists.
engine::Image& picture(engine::Object& object, std::string_view path, bool takesPresses = false);
engine::Image& colourBox(engine::Object& object, engine::Color colour, bool takesPresses = false);

struct TextStyle {
    float size = size::body;
    engine::Color colour = colour::ink;
    engine::FontFace face = engine::FontFace::Body;
    engine::HAlign align = engine::HAlign::Center;
    engine::VAlign valign = engine::VAlign::Middle;
};
engine::Text& text(engine::Object& object, std::string words, TextStyle style = {});

// Makes `object` a button bound to `operation` (with `argument`, for dumps and clicks).
engine::Button& button(engine::Object& object, std::string operation, std::function<void()> call,
                       std::string argument = {});
// A pill button with a caption: "UI/ButtonPrimary" and "UI/ButtonSmall" (white words) or
// "UI/ButtonSecondary" (rose words).
enum class Look { Primary, Secondary, Small };
engine::Button& captionButton(engine::Object& parent, std::string name, engine::Vec2 anchor,
                              engine::Vec2 offset, engine::Vec2 size, Look look,
                              std::string caption, std::string operation,
                              std::function<void()> call, std::string argument = {});
// A round icon button ("UI/Home").
engine::Button& iconButton(engine::Object& parent, std::string name, engine::Vec2 anchor,
                           engine::Vec2 offset, engine::Vec2 size, std::string_view art,
                           std::string operation, std::function<void()> call,
                           std::string argument = {});

// The caption of a caption button.
engine::Text& captionOf(engine::Button& button);

// Labels that follow the stored language: the words are set when a label joins, and again for
// every label on `apply` (after the player picks another language on the screen).
class Wording : public engine::Component {
public:
    // The words the labels start with, given as the screen is built.
    void startWith(UiWords words);
    engine::Text& follow(engine::Text& label, std::string key);
    void apply();

private:
    std::optional<UiWords> words_;
    std::vector<std::pair<engine::Text*, std::string>> labels_;
};

// A popup: a dim layer over the whole parent that takes every press, and as its first child a
// card of `cardSize` at the centre that scales in each time the popup shows. `title` goes in
// the card's header band.
struct Popup {
    engine::Object* root = nullptr;
    engine::Object* card = nullptr;
    engine::Text* heading = nullptr;
    TransitionScale* scale = nullptr;
};
Popup popup(engine::Object& parent, std::string name, engine::Vec2 cardSize, std::string title);
// The same, for a popup that is a screen of its own (`root` carries the screen).
Popup popupOn(engine::Object& root, engine::Vec2 cardSize, std::string title);

// A gem and an amount beside it ("+10"), the pair centred at `offset` from `anchor` of the
// parent, with a gap between them: the price of a replay, the gems an offer gives.
engine::Object& gemAmount(engine::Object& parent, std::string name, engine::Vec2 anchor,
                          engine::Vec2 offset, float gemSide, std::string amount, float fontSize);

// The synopsis or ending texts of every language (`file`: "Synopsis.txt"), with Italian's as the
// text typed when the stored language has none of its own.
void setUpTypingTexts(const engine::Resources& resources, TypingScreen& screen,
                      std::string_view file);

// A screen's template: kept out of the running scene, it carries the state and builds a fresh
// copy on every show.
template <class Screen>
std::unique_ptr<engine::Object> screenTemplate(
    std::string name, GameState state, bool isPopup,
    std::unique_ptr<engine::Object> (*build)(engine::Scene& scene)) {
    auto made = engine::Object::create(std::move(name));
    auto& screen = made->add<Screen>();
    screen.state = state;
    screen.isPopup = isPopup;
    screen.buildCopy = build;
    return made;
}

// The root of a copy, with its screen on it.
template <class Screen>
Screen& screenOn(engine::Object& root, GameState state, bool isPopup) {
    auto& screen = root.add<Screen>();
    screen.state = state;
    screen.isPopup = isPopup;
    return screen;
}

}  // namespace lovelines::design::kit
