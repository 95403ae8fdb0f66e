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

constexpr engine::Vec2 kCard{1000, 1760};
constexpr int kSlots = 4;
constexpr float kFirstSlot = 400;  // from the card's top, below its header band
constexpr float kSlotPitch = 285;
constexpr float kNameHeight = 50;
constexpr engine::Vec2 kArrowSize{280, 120};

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
    // Each slot holds what the story's text box holds, at the same size.
    for (int i = 0; i < kSlots; ++i) {
        const float top = kFirstSlot + static_cast<float>(i) * kSlotPitch;
        engine::Object& slot = at(*p.card, "line" + std::to_string(i + 1), {0.5f, 1}, {0, -top},
                                  {kDialogueText.width, kNameHeight + kDialogueText.height});
        engine::Object& name =
            at(slot, "name", {0.5f, 1}, {0, 0}, {kDialogueText.width, kNameHeight});
        engine::Object& line = at(slot, "text", {0.5f, 1}, {0, -kNameHeight},
                                  {kDialogueText.width, kDialogueText.height});
        window.slots.push_back(
            {&slot,
             &text(name, "", {40, colour::rose, engine::FontFace::Title, engine::HAlign::Left}),
             &text(line, "",
                   {kDialogueText.fontSize, colour::ink, engine::FontFace::Body,
                    engine::HAlign::Left, engine::VAlign::Top})});
    }
    captionButton(*p.card, "olderButton", {0.5f, 0}, {-330, 130}, kArrowSize, Look::Secondary,
                  words["HistoryEarlier"], "HistoryOlder", [&window] { window.Older(); });
    captionButton(*p.card, "closeButton", {0.5f, 0}, {0, 130}, kArrowSize, Look::Primary,
                  words["Done"], "HistoryClose", [&window] { window.Close(); });
    captionButton(*p.card, "newerButton", {0.5f, 0}, {330, 130}, kArrowSize, Look::Secondary,
                  words["HistoryLater"], "HistoryNewer", [&window] { window.Newer(); });
    p.root->setActive(false);
    return window;
}

}  // namespace lovelines::design::stage
