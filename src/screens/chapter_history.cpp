/*
 * Records which script positions the player has met and turns them back into text on demand.
 * LineShown and ChoicePicked pass positions through add into shown_, and lines looks them up in
 * the player's script. save writes shown_ through encode under one key; onStart reads it back
 * through decode and cuts it at the resumed line. encode and decode must change together, as one
 * reads what the other wrote.
 */
#include "screens/chapter_history.h"

#include <charconv>

#include "data/persistent_data.h"
#include "flow/game_manager.h"
#include "flow/single_instance.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store/key_value_store.h"
#include "story/choice_button.h"
#include "story/dialogue_manager.h"
#include "story/dialogue_parser.h"

namespace lovelines {
namespace {

// Takes only a whole, non-negative decimal: an empty text, "12x" and a number past int32_t all
// give none, so decode refuses a damaged item instead of reading half of it.
std::optional<int32_t> number(std::string_view text) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return {};
    return value;
}

// More than any chapter shows: a saved history past it is damaged, and unpacking it whole could
// ask for gigabytes.
constexpr size_t kMostShown = 100000;

int32_t chapterNow() { return made<GameManager>().currentLevelID; }

}  // namespace

std::string ChapterHistory::encode(int32_t chapter, const std::vector<Shown>& shown) {
    std::string text = std::to_string(chapter) + ":";
    for (size_t i = 0; i < shown.size();) {
        if (i > 0) text += ',';
        const Shown& first = shown[i];
        if (first.pick >= 0) {
            text += std::to_string(first.record) + "." + std::to_string(first.pick);
            ++i;
            continue;
        }
        // A run of lines one after another in the script.
        size_t last = i;
        while (last + 1 < shown.size() && shown[last + 1].pick < 0 &&
               shown[last + 1].record == shown[last].record + 1)
            ++last;
        text += std::to_string(first.record);
        if (last > i) text += "-" + std::to_string(shown[last].record);
        i = last + 1;
    }
    return text;
}

std::optional<ChapterHistory::Saved> ChapterHistory::decode(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return {};
    Saved saved;
    std::optional<int32_t> chapter = number(text.substr(0, colon));
    if (!chapter) return {};
    saved.chapter = *chapter;
    std::string_view rest = text.substr(colon + 1);
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        const size_t dot = item.find('.'), dash = item.find('-');
        if (dot != std::string_view::npos) {
            std::optional<int32_t> record = number(item.substr(0, dot));
            std::optional<int32_t> pick = number(item.substr(dot + 1));
            if (!record || !pick || saved.shown.size() >= kMostShown) return {};
            saved.shown.push_back({*record, *pick});
            continue;
        }
        std::optional<int32_t> first = number(item.substr(0, dash));
        std::optional<int32_t> last =
            dash == std::string_view::npos ? first : number(item.substr(dash + 1));
        // Checked before the loop adds anything: a run holds last - first + 1 entries, so into an
        // empty list "0-99999" just fits and "0-100000" is refused.
        if (!first || !last || *last < *first ||
            saved.shown.size() + static_cast<size_t>(*last - *first) >= kMostShown)
            return {};
        for (int32_t r = *first; r <= *last; ++r) saved.shown.push_back({r, -1});
    }
    return saved;
}

// Only the newest entry is compared, so a line met again after others is listed again.
void ChapterHistory::add(Shown shown) {
    // The same line typed again (the screen coming back to it) is still one line.
    if (!shown_.empty() && shown_.back() == shown) return;
    shown_.push_back(shown);
}

void ChapterHistory::LineShown(const std::string& typed) {
    const DialogueParser* script = player ? player->parser : nullptr;
    if (!script || typed.empty() || player->lineNum <= 0) return;
    // The record on screen is the one before the next to play.
    const int32_t record = player->lineNum - 1;
    if (record >= script->count()) return;
    // Typed text counts only when it equals the record's content with the player's name put in.
    DialogueManager::withPlayerName(script->line(record).content, named_);
    if (named_ != typed) return;
    add({record, -1});
}

// The button's place is kept as the pick, and lines uses it as an index into the record's options,
// so both must keep the same order. lineNum must still be one past the choice record here.
void ChapterHistory::ChoicePicked(const ChoiceButton& choice) {
    if (!player) return;
    for (size_t i = 0; i < player->buttons.size(); ++i)
        if (player->buttons[i].get() == &choice)
            add({player->lineNum - 1, static_cast<int32_t>(i)});
}

std::vector<ChapterHistory::Line> ChapterHistory::lines() const {
    std::vector<Line> out;
    const DialogueParser* script = player ? player->parser : nullptr;
    if (!script) return out;
    for (const Shown& s : shown_) {
        // A position outside the loaded script is skipped here but stays in shown_, so a later
        // save still writes it.
        if (s.record < 0 || s.record >= script->count()) continue;
        const DialogueLine& record = script->line(s.record);
        if (s.pick < 0) {
            out.push_back({player->shownName(record.name),
                           DialogueManager::withPlayerName(record.content), false});
        } else if (static_cast<size_t>(s.pick) < record.options.size()) {
            out.push_back({{},
                           DialogueManager::withPlayerName(
                               shownChoiceText(record.options[static_cast<size_t>(s.pick)])),
                           true});
        }
    }
    return out;
}

// What was shown before the saved line, when this chapter is the one resumed: the saved line
// itself is shown again as the story goes on, and listed then.
void ChapterHistory::onStart() {
    // Cleared first, so each early return below leaves an empty history.
    shown_.clear();
    PersistentData& data = made<GameManager>().data();
    if (data.CurrentSavedLevel() != chapterNow()) return;
    const int32_t resumed = data.CurrentLineNumber();
    const std::string text = scene()->store().getString(keys::ChapterHistory, "");
    std::optional<Saved> saved = decode(text);
    if (!saved && !text.empty())
        engine::log(
            "ChapterHistory: the saved history is damaged; the chapter's history starts "
            "from the line it resumes on");
    if (!saved || saved->chapter != chapterNow() || resumed <= 0) return;
    for (size_t i = saved->shown.size(); i-- > 0;) {
        if (saved->shown[i] == Shown{resumed, -1}) {
            saved->shown.resize(i);
            break;
        }
    }
    shown_ = std::move(saved->shown);
}

void ChapterHistory::save() const {
    (void)scene()->store().setString(keys::ChapterHistory, encode(chapterNow(), shown_));
}

}  // namespace lovelines
