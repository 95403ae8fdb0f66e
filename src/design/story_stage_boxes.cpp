#include "design/content_tables.h"
#include "design/placeholder_art.h"
#include "design/story_screen.h"
#include "design/story_stage.h"
#include "story/game_play_panel.h"
#include "ui/text/ui_text_type_writer.h"

namespace lovelines::design::stage {
namespace {

// The three box pictures are 1000 x 430: the box's body starts 46 below the top, where the
// speech box's tail ends, and the name plate sits across that edge.
constexpr engine::Vec2 kBoxSize{1000, 430};
constexpr float kBoxLift = 160;  // clear of the banner along the bottom edge
constexpr float kBodyTop = 46;
constexpr engine::Vec2 kPlateSize{440, 96};
constexpr float kPlateMiddle = 43;  // the plate's pill, measured from its top
constexpr float kTextMiddle = -35;  // below the plate, in what is left of the body

class PlateShowsName : public engine::Component {
public:
    engine::Image* plate = nullptr;
    engine::Text* name = nullptr;

protected:
    void onUpdate() override {
        bool named = !name->text.empty();
        if (plate->enabled() != named) plate->setEnabled(named);
    }
};

}  // namespace

TextBox buildBoxes(engine::Object& root, GamePlayPanel& panel) {
    engine::Object& haze = stretched(root, "thinkingLayer");
    art(haze, path::thinkingLayer);
    panel.thinkingLayer = &haze;
    haze.setActive(false);

    panel.speechBox = std::string(path::speechBox);
    panel.thinkingBox = std::string(path::thinkingBox);
    panel.storyBox = std::string(path::storyBox);

    engine::Object& box = placed(root, "current_box", {0.5f, 0}, {0, kBoxLift}, kBoxSize);
    panel.current_box = &art(box, path::storyBox);
    box.setActive(false);  // shown by the first line that presents a speaker

    TextBox made;
    engine::Object& plate =
        placed(box, "nameBox", {0, 1}, {40, -(kBodyTop - kPlateMiddle)}, kPlateSize);
    made.plate = &art(plate, path::namePlate);
    made.name = &label(plate, "", 46, kWhite);
    made.name->face = engine::FontFace::Title;

    engine::Object& text = placed(box, "dialogueBox", {0.5f, 0.5f}, {0, kTextMiddle},
                                  {kDialogueText.width, kDialogueText.height});
    made.line = &label(text, "", kDialogueText.fontSize, kInk, engine::HAlign::Left);
    made.line->valign = engine::VAlign::Top;
    made.typewriter = &text.add<UITextTypeWriter>();
    made.typewriter->speed = kStoryTypingSpeed;
    return made;
}

void showPlateOnlyWithAName(engine::Object& host, const TextBox& box) {
    auto& shows = host.add<PlateShowsName>();
    shows.plate = box.plate;
    shows.name = box.name;
}

}  // namespace lovelines::design::stage
