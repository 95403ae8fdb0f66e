#include "screens/history_window.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace lovelines {

void HistoryWindow::Show() {
    lines_ = history ? history->lines() : std::vector<ChapterHistory::Line>{};
    first_ = lines_.size() > slots.size() ? lines_.size() - slots.size() : 0;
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
    if (first_ + slots.size() >= lines_.size()) return;
    ++first_;
    fill();
}

void HistoryWindow::Close() { object().setActive(false); }

void HistoryWindow::fill() {
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        const size_t at = first_ + i;
        const bool used = at < lines_.size();
        if (slot.object) slot.object->setActive(used);
        if (!used) continue;
        const ChapterHistory::Line& line = lines_[at];
        if (slot.name) {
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
        while (input.pointer.y - dragFrom_ <= -slotPitch && first_ > 0) {
            dragFrom_ -= slotPitch;
            Older();
        }
        while (input.pointer.y - dragFrom_ >= slotPitch && first_ + slots.size() < lines_.size()) {
            dragFrom_ += slotPitch;
            Newer();
        }
    }
    if (input.pointerReleased || !input.pointerHeld) dragging_ = false;
}

}  // namespace lovelines
