/*
 * Makes the parts that the screens are put together from. One group of helpers places a child
 * object, another adds an image, a text or a button to an object, and the larger ones (caption
 * buttons, popups, gem amounts) combine the two. They return references or pointers into the tree,
 * so a caller can adjust a part after it is made. `Wording` keeps such pointers to labels, with
 * their keys, to set them again when the language changes.
 */
#include "design/screens_kit.h"

#include <cassert>

#include "design/placeholder_art.h"
#include "design/ui_words.h"
#include "platform/scene.h"
#include "screens/typing_screen.h"
#include "ui/motion/transitions.h"

namespace lovelines::design::kit {

// With the anchors on opposite corners, `size` is what is added to the parent's own size, so zero
// means an exact cover and a negative value a margin.
std::unique_ptr<engine::Object> screenRoot(std::string name) {
    auto root = engine::Object::create(std::move(name));
    root->rect.anchorMin = {0, 0};
    root->rect.anchorMax = {1, 1};
    root->rect.size = {0, 0};
    return root;
}

// The screens and the story screen place their objects the same way.
engine::Object& fill(engine::Object& parent, std::string name, float inset) {
    return stretched(parent, std::move(name), inset);
}

// The anchor is also the child's own pivot: {1, 0} with an offset of {-140, 320} puts the child's
// bottom right corner 140 left of and 320 above the parent's.
engine::Object& at(engine::Object& parent, std::string name, engine::Vec2 anchor,
                   engine::Vec2 offset, engine::Vec2 size) {
    return placed(parent, std::move(name), anchor, offset, size);
}

// The white tint leaves the art's own colours as they are. Pictures take no presses unless asked
// to, so decorations do not get in the way of the controls.
engine::Image& picture(engine::Object& object, std::string_view path, bool takesPresses) {
    auto& image = object.add<engine::Image>();
    image.picture = std::string(path);
    image.color = colour::white;
    image.raycastTarget = takesPresses;
    return image;
}

engine::Image& colourBox(engine::Object& object, engine::Color c, bool takesPresses) {
    auto& image = object.add<engine::Image>();
    image.color = c;
    image.raycastTarget = takesPresses;
    return image;
}

engine::Text& text(engine::Object& object, std::string words, TextStyle style) {
    auto& t = object.add<engine::Text>();
    t.text = std::move(words);
    t.fontSize = style.size;
    t.color = style.colour;
    t.face = style.face;
    t.align = style.align;
    t.valign = style.valign;
    return t;
}

engine::Button& button(engine::Object& object, std::string operation, std::function<void()> call,
                       std::string argument) {
    auto& b = object.add<engine::Button>();
    b.bind(std::move(operation), std::move(call), std::move(argument));
    return b;
}

// The image, the button and the placement share one object, and the caption is a child named
// "label". `captionOf` finds it by that name, so the two must change together.
engine::Button& captionButton(engine::Object& parent, std::string name, engine::Vec2 anchor,
                              engine::Vec2 offset, engine::Vec2 size, Look look,
                              std::string caption, std::string operation,
                              std::function<void()> call, std::string argument) {
    engine::Object& o = at(parent, std::move(name), anchor, offset, size);
    const char* art = look == Look::Primary     ? "UI/ButtonPrimary"
                      : look == Look::Secondary ? "UI/ButtonSecondary"
                                                : "UI/ButtonSmall";
    // The art is the area that is pressed, so unlike a plain picture it has to take presses.
    picture(o, art, true);
    engine::Button& b = button(o, std::move(operation), std::move(call), std::move(argument));
    // The pill's rounded ends and its shadow take some of the height.
    engine::Object& words = fill(o, "label");
    // The label is stretched over the button, so these negative sizes are margins, both taken from
    // the height. A button of 560 by 150 leaves 560 - 75 = 485 by 150 - 30 = 120 for the words.
    words.rect.size = {-size.y * 0.5f, -size.y * 0.2f};
    text(words, std::move(caption),
         {size::button, look == Look::Secondary ? colour::rose : colour::white,
          engine::FontFace::Title});
    return b;
}

engine::Button& iconButton(engine::Object& parent, std::string name, engine::Vec2 anchor,
                           engine::Vec2 offset, engine::Vec2 size, std::string_view art,
                           std::string operation, std::function<void()> call,
                           std::string argument) {
    engine::Object& o = at(parent, std::move(name), anchor, offset, size);
    picture(o, art, true).preserveAspect = true;
    return button(o, std::move(operation), std::move(call), std::move(argument));
}

// The button must come from `captionButton`: an icon button has no "label" child to find.
engine::Text& captionOf(engine::Button& button) {
    return *button.object().findChild("label")->get<engine::Text>();
}

void Wording::startWith(UiWords words) { words_ = std::move(words); }

// Needs `startWith` first. The label is kept as a plain pointer, so it has to live for as long as
// `apply` may be called; its key is kept to look the words up again.
engine::Text& Wording::follow(engine::Text& label, std::string key) {
    assert(words_ && "the words are set before the first label follows them");
    label.text = (*words_)[key];
    labels_.emplace_back(&label, std::move(key));
    return label;
}

// Reads the current words anew instead of reusing the ones given at the start, so the new language
// must be stored before this is called. The words are reached through the scene, so the component
// has to be in one by then.
void Wording::apply() {
    words_ = UiWords::current(*scene());
    for (auto& [label, key] : labels_) label->text = (*words_)[key];
}

Popup popupOn(engine::Object& root, engine::Vec2 cardSize, std::string title) {
    colourBox(root, colour::dim, true);
    Popup made;
    made.root = &root;
    // The card is the first child only if the root has no children yet, so callers add their own
    // objects after this call.
    made.card = &at(root, "window", {0.5f, 0.5f}, {0, 0}, cardSize);
    picture(*made.card, "UI/Popup", true);
    auto& scale = made.card->add<TransitionScale>();
    scale.from = {0, 0, 1};
    scale.to = {1, 1, 1};
    scale.duration = 0.2f;
    scale.easing = EaseType::EaseOutQuad;
    // The transition starts by itself when the popup is enabled; the pointer in `Popup` lets a
    // screen reach the same transition later.
    scale.runOnEnable = true;
    scale.oneTime = false;  // it plays on every show and every close
    made.scale = &scale;
    // The picture's header band runs from a tenth to a fifth of its height, below the medallion.
    engine::Object& heading = at(*made.card, "title", {0.5f, 1}, {0, -cardSize.y * 0.1f},
                                 {cardSize.x - 140, cardSize.y * 0.12f});
    // The heading's box scales with the card: a card of 900 by 980 gives it 760 by 117.6, with its
    // top edge 98 below the card's.
    made.heading =
        &text(heading, std::move(title), {size::heading, colour::white, engine::FontFace::Title});
    return made;
}

Popup popup(engine::Object& parent, std::string name, engine::Vec2 cardSize, std::string title) {
    engine::Object& root = fill(parent, std::move(name));
    return popupOn(root, cardSize, std::move(title));
}

engine::Object& gemAmount(engine::Object& parent, std::string name, engine::Vec2 anchor,
                          engine::Vec2 offset, float gemSide, std::string amount, float fontSize) {
    // The title face's figures and signs are about six tenths of the size wide.
    const float textWidth = fontSize * 0.62f * static_cast<float>(amount.size());
    // The pair's width is the sum of its parts, so that gem and figures are centred together.
    // "+10" at size 50 beside a gem of 60 gives 60 + 9 + 93 = 162. The length is counted in bytes,
    // which equals the characters for plain digits and signs.
    const float gap = gemSide * 0.15f, width = gemSide + gap + textWidth;
    engine::Object& pair = at(parent, std::move(name), anchor, offset, {width, gemSide});
    // Both children hang from the pair's left edge, so the amount starts at gem plus gap. The
    // extra room on its right is not part of `width` and does not shift the centring.
    picture(at(pair, "gem", {0, 0.5f}, {0, 0}, {gemSide, gemSide}), "UI/Gem").preserveAspect = true;
    // A little room on the right, so a wider figure is never cut.
    text(at(pair, "amount", {0, 0.5f}, {gemSide + gap, 0}, {textWidth + fontSize * 0.4f, gemSide}),
         std::move(amount),
         {fontSize, colour::rose, engine::FontFace::Title, engine::HAlign::Left});
    return pair;
}

// The builders call this on each copy, because the template's own screen object gets only its
// state and build function.
void setUpTypingTexts(const engine::Resources& resources, TypingScreen& screen,
                      std::string_view file) {
    // The heroine goes by the name the player gave her here too.
    auto named = [&resources, file](const char* language) {
        // The lambda holds a reference and a view, so it must not outlive this call; it is used
        // only in the lines below.
        return withPlayersName(languageText(resources, language, file));
    };
    screen.text_English = named("English");
    screen.text_Portuguese = named("Portuguese");
    screen.text_French = named("French");
    screen.text_Spanish = named("Spanish");
    // The screens pick no text for Italian: the one set up here is what they type then.
    screen.textToType = named("Italian");
}

}  // namespace lovelines::design::kit
