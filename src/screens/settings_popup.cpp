/*
 * Stores reading settings as they are picked and paints the buttons from the stored values, not
 * from the press. A setter writes its value and calls changed(), which repaints and has each
 * ReadingComfort in the scene apply the settings. Enabling the popup repaints too, so it opens
 * showing what is in force.
 */
#include "screens/settings_popup.h"

#include "data/reading_settings.h"
#include "flow/menu_manager.h"
#include "flow/single_instance.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "story/reading_comfort.h"
#include "ui/motion/transitions.h"

namespace lovelines {
namespace {

// Paints the entry at `chosen` as picked and the rest as not picked; an index past the end leaves
// none picked. A missing image or caption is skipped.
void mark(const std::vector<SettingsPopup::Option>& options, size_t chosen,
          const SettingsPopup& popup) {
    for (size_t i = 0; i < options.size(); ++i) {
        const bool on = i == chosen;
        if (options[i].look) options[i].look->picture = on ? popup.chosenSprite : popup.otherSprite;
        if (options[i].caption) options[i].caption->color = on ? popup.chosenInk : popup.otherInk;
    }
}

}  // namespace

// Over the paused story the game clock stands still, and a scale-in would never leave 0: it
// ends at once. (The popup updates before its card, so the card never draws at 0.)
void SettingsPopup::onUpdate() {
    if (clock().timeScale() > 0 || !scaleIn || !scaleIn->isRunning_) return;
    // Clearing the flag also limits this to one run, since the next update returns at the check
    // above.
    scaleIn->isRunning_ = false;
    scaleIn->resetPositionToEnd();
}

void SettingsPopup::refresh() {
    const ReadingSettings s = ReadingSettings::stored(scene()->store());
    mark(speedOptions, static_cast<size_t>(s.speed), *this);
    mark(sizeOptions, static_cast<size_t>(s.size), *this);
    // On/off settings list the off button first: false marks entry 0 and true entry 1.
    mark(readAloudOptions, s.readAloud ? 1 : 0, *this);
    mark(motionOptions, s.reducedMotion ? 1 : 0, *this);
}

void SettingsPopup::changed() {
    refresh();
    if (engine::Scene* s = scene())
        for (ReadingComfort* comfort : s->findAllOfType<ReadingComfort>()) comfort->Apply();
}

void SettingsPopup::SetTextSpeed(int32_t speed) {
    // Checked before the cast to the enum, so a number outside 0 to 2 is neither stored nor
    // applied.
    if (speed < 0 || speed > 2) return;
    ReadingSettings::store(scene()->store(), static_cast<TextSpeed>(speed));
    changed();
}

void SettingsPopup::SetTextSize(int32_t size) {
    if (size < 0 || size > 1) return;
    ReadingSettings::store(scene()->store(), static_cast<TextSize>(size));
    changed();
}

void SettingsPopup::SetReadAloud(bool on) {
    ReadingSettings::storeReadAloud(scene()->store(), on);
    // Stops a line that is already being spoken, so switching off is heard at once.
    if (!on && scene()) scene()->speech().stop();
    changed();
}

void SettingsPopup::SetReducedMotion(bool on) {
    ReadingSettings::storeReducedMotion(scene()->store(), on);
    changed();
}

void SettingsPopup::CloseBtnCallBack() { made<MenuManager>().PopMenu(); }

}  // namespace lovelines
