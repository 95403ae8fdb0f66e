#include <string>

#include "design/content_tables.h"
#include "design/screens_kit.h"
#include "design/story_stage.h"
#include "design/ui_words.h"
#include "screens/chapter_history.h"
#include "screens/history_window.h"
#include "ui/motion/transitions.h"

namespace lovelines::design::stage {
namespace {

using namespace kit;

constexpr engine::Vec2 kCard{1000, 1840};
constexpr float kFirstSlot = 490;  // from the card's top, inside the frame below its header band
// Four slots, each a name and the four lines the story's box holds at most; at the large text
// size two, each as large as the story's box is then, in the same room.
constexpr int kSlots = 4;
constexpr float kSlotPitch = 280;
constexpr int kLargeSlots = 2;
constexpr float kLargeSlotPitch = kSlotPitch * kSlots / kLargeSlots;
constexpr float kLargeNameHeight = 60;
constexpr float kButtonsUp = 90;  // the buttons' lower edge above the card's
constexpr float kNameHeight = 50;
constexpr engine::Vec2 kArrowSize{260, 120};
constexpr engine::Vec2 kDoneSize{330, 120};  // "Done" is a longer word than those beside it
constexpr float kArrowX = 320;

}  // namespace

ChapterHistory& buildHistory(engine::Object& playerObject, DialogueManager& player) {
    auto& history = playerObject.add<ChapterHistory>();
    history.player = &player;
    return history;
}

HistoryWindow& buildHistoryWindow(engine::Object& parent, ChapterHistory& history,
                                  const UiWords& words) {
    Popup p = popup(parent, "historyPopup", kCard, words["HistoryTitle"]);
    // Over the paused story the clock stands still: the card shows at its size at once.
    p.scale->runOnEnable = false;
    p.scale->runOnStart = false;
    auto& window = p.root->add<HistoryWindow>();
    window.history = &history;
    window.slotPitch = kSlotPitch;
    window.choseCaption = words["HistoryChose"];
    window.nameInk = colour::rose;
    window.textInk = colour::ink;
    window.chosenInk = colour::soft;
    window.largeSlotPitch = kLargeSlotPitch;
    // Each slot holds what the story's text box holds, at the same size.
    struct Page {
        std::vector<HistoryWindow::Slot>& slots;
        const char* prefix;
        int count;
        float pitch, nameHeight, nameFont;
        design::TextBox box;
    };
    for (const Page& page :
         {Page{window.slots, "line", kSlots, kSlotPitch, kNameHeight, 40, kDialogueText},
          Page{window.largeSlots, "largeLine", kLargeSlots, kLargeSlotPitch, kLargeNameHeight, 48,
               kDialogueTextLarge}}) {
        for (int i = 0; i < page.count; ++i) {
            const float top = kFirstSlot + static_cast<float>(i) * page.pitch;
            engine::Object& slot =
                at(*p.card, page.prefix + std::to_string(i + 1), {0.5f, 1}, {0, -top},
                   {page.box.width, page.nameHeight + page.box.height});
            engine::Object& name =
                at(slot, "name", {0.5f, 1}, {0, 0}, {page.box.width, page.nameHeight});
            engine::Object& line = at(slot, "text", {0.5f, 1}, {0, -page.nameHeight},
                                      {page.box.width, page.box.height});
            page.slots.push_back({&slot,
                                  &text(name, "",
                                        {page.nameFont, colour::rose, engine::FontFace::Title,
                                         engine::HAlign::Left}),
                                  &text(line, "",
                                        {page.box.fontSize, colour::ink, engine::FontFace::Body,
                                         engine::HAlign::Left, engine::VAlign::Top})});
        }
    }
    struct Pill {
        const char *name, *words, *operation;
        float x;
        engine::Vec2 size;
        Look look;
        void (HistoryWindow::*call)();
    };
    const Pill pills[] = {
        {"olderButton", "HistoryEarlier", "HistoryOlder", -kArrowX, kArrowSize, Look::Secondary,
         &HistoryWindow::Older},
        {"closeButton", "Done", "HistoryClose", 0, kDoneSize, Look::Primary, &HistoryWindow::Close},
        {"newerButton", "HistoryLater", "HistoryNewer", kArrowX, kArrowSize, Look::Secondary,
         &HistoryWindow::Newer},
    };
    for (const Pill& pill : pills) {
        engine::Button& b = captionButton(*p.card, pill.name, {0.5f, 0}, {pill.x, kButtonsUp},
                                          pill.size, pill.look, words[pill.words], pill.operation,
                                          [&window, call = pill.call] { (window.*call)(); });
        // Three in a row leave less room per word than a popup's answers.
        captionOf(b).fontSize = 44;
    }
    p.root->setActive(false);
    return window;
}

}  // namespace lovelines::design::stage
