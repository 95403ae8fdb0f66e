#pragma once
// The history's window over the paused story: the lines of the chapter shown so far, a few at a
// time with the newest at the bottom. A drag, or the arrows, scroll back to older lines.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "screens/chapter_history.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace lovelines {

class HistoryWindow : public engine::Component {
public:
    // One place for a line, top to bottom. Set up with the window.
    struct Slot {
        engine::Object* object = nullptr;
        engine::Text* name = nullptr;
        engine::Text* text = nullptr;
    };
    std::vector<Slot> slots;
    // The same at the large text size: fewer to a page, as each holds a larger box. None: the
    // slots above serve both sizes.
    std::vector<Slot> largeSlots;
    ChapterHistory* history = nullptr;
    float slotPitch = 1;  // how far a drag goes for one line
    float largeSlotPitch = 1;
    std::string choseCaption;  // the name shown over an entry the player picked
    engine::Color nameInk{}, textInk{}, chosenInk{};

    // Opens on the newest lines.
    void Show();
    void Older();
    void Newer();
    void Close();
    // The line in the top slot, and how many lines there are.
    size_t first() const { return first_; }
    size_t count() const { return lines_.size(); }
    // The slots of the text size the window opened at.
    const std::vector<Slot>& shown() const { return large_ ? largeSlots : slots; }

protected:
    void onUpdate() override;

private:
    void fill();
    std::vector<ChapterHistory::Line> lines_;
    size_t first_ = 0;
    bool large_ = false;
    bool dragging_ = false;
    float dragFrom_ = 0;
};

}  // namespace lovelines
