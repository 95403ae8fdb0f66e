/*
 * Gives the screen's root a ReadingComfort component and lists for it each text part with its
 * normal and large measures. The current sizes are recorded as the normal ones, so this must run
 * before anything enlarges them.
 */
#include "data/reading_settings.h"
#include "design/content_tables.h"
#include "design/story_stage.h"
#include "story/game_play_panel.h"
#include "story/reading_comfort.h"
#include "ui/text/ui_text_type_writer.h"

namespace lovelines::design::stage {
namespace {

// Takes a measure from the content tables, not the stage's own TextBox of pointers that the
// builder below receives.
engine::Vec2 sizeOf(const design::TextBox& box) { return {box.width, box.height}; }

}  // namespace

void buildReadingComfort(engine::Object& root, GamePlayPanel& panel, const TextBox& box) {
    auto& comfort = root.add<ReadingComfort>();
    comfort.typewriter = box.typewriter;
    comfort.typingSpeed = box.typewriter ? box.typewriter->speed : 0;
    // The text box grows upwards by what its words need; the plate stays on its top edge.
    const float taller = kDialogueTextLarge.height - kDialogueText.height;
    if (panel.current_box) {
        engine::Object& frame = panel.current_box->object();
        comfort.grows.push_back(
            {&frame, frame.rect.size, frame.rect.size + engine::Vec2{0, taller}});
    }
    // Unlike the frame and the clock's text, the line and the plate are used without a null check,
    // so box must hold both.
    comfort.grows.push_back({&box.line->object(), sizeOf(kDialogueText), sizeOf(kDialogueTextLarge),
                             box.line, kDialogueText.fontSize, kDialogueTextLarge.fontSize});
    // At 1.18 a plate of 440 x 96 becomes 519.2 x 113.28.
    engine::Object& plate = box.plate->object();
    comfort.grows.push_back({&plate, plate.rect.size, plate.rect.size * 1.18f, box.name,
                             box.name->fontSize, box.name->fontSize * kLargeTextScale});
    if (panel.timeText)
        comfort.grows.push_back({&panel.timeText->object(), sizeOf(kClockText),
                                 sizeOf(kClockTextLarge), panel.timeText, kClockText.fontSize,
                                 kClockTextLarge.fontSize});
    calmTheWipes(comfort, panel);
}

}  // namespace lovelines::design::stage
