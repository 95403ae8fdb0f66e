/*
 * Pages through a copy of the chapter's lines taken when the window opens. Show picks the slot set
 * and the starting place, Older and Newer move first_ by one line, and fill puts the lines from
 * first_ on into the slots. onUpdate turns a drag into those same steps.
 */
#include "screens/history_window.h"

#include <algorithm>

#include "data/reading_settings.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace lovelines {

void HistoryWindow::Show() {
    lines_ = history ? history->lines() : std::vector<ChapterHistory::Line>{};
    // The text size in force now: the settings can change it between showings.
    large_ =
        !largeSlots.empty() && ReadingSettings::stored(scene()->store()).size == TextSize::Large;
    // Hides the set not in use; large_ must be settled before this and before shown is called.
    for (const Slot& slot : large_ ? slots : largeSlots)
        if (slot.object) slot.object->setActive(false);
    const size_t page = shown().size();
    first_ = lines_.size() > page ? lines_.size() - page : 0;
    dragging_ = false;
    object().setActive(true);
    fill();
}

void HistoryWindow::Older() {
    if (first_ == 0) return;
    --first_;
    fill();
}

void HistoryWindow::Newer() {
    if (first_ + shown().size() >= lines_.size()) return;
    ++first_;
    fill();
}

void HistoryWindow::Close() { object().setActive(false); }

void HistoryWindow::fill() {
    const std::vector<Slot>& page = shown();
    for (size_t i = 0; i < page.size(); ++i) {
        const Slot& slot = page[i];
        const size_t at = first_ + i;
        const bool used = at < lines_.size();
        if (slot.object) slot.object->setActive(used);
        if (!used) continue;
        const ChapterHistory::Line& line = lines_[at];
        if (slot.name) {
            // Slots are reused, so caption and ink are set both ways, or a line would keep a
            // choice's colour.
            slot.name->text = line.chosen ? choseCaption : line.name;
            slot.name->color = line.chosen ? chosenInk : nameInk;
        }
        if (slot.text) {
            slot.text->text = line.text;
            slot.text->color = line.chosen ? chosenInk : textInk;
        }
    }
}

// A finger moving down pulls older lines into view, one a slot's height.
void HistoryWindow::onUpdate() {
    const engine::Input& input = scene()->input();
    if (input.pointerPressed) {
        dragging_ = true;
        dragFrom_ = input.pointer.y;
    }
    if (dragging_ && input.pointerHeld) {
        const float pitch = large_ ? largeSlotPitch : slotPitch;
        // dragFrom_ moves by whole pitches, keeping the remainder: at pitch 1, y going from 5 to
        // 2.5 gives two steps and leaves dragFrom_ at 3.
        while (input.pointer.y - dragFrom_ <= -pitch && first_ > 0) {
            dragFrom_ -= pitch;
            Older();
        }
        while (input.pointer.y - dragFrom_ >= pitch && first_ + shown().size() < lines_.size()) {
            dragFrom_ += pitch;
            Newer();
        }
    }
    if (input.pointerReleased || !input.pointerHeld) dragging_ = false;
}

}  // namespace lovelines
