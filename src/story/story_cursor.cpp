/*
 * Turns script records into steps for a player to act on. next() reads the record at line_,
 * follows jumps in a loop and hands the first other record to stepAt(), which picks the kind and
 * whether the chain plays on. next() then moves line_ ahead and notes in chainEnded_ whether the
 * following call begins a new count in turns_. Steps point into the records and do not copy them,
 * so the records must outlive both the cursor and the steps.
 */
#include "story/story_cursor.h"

#include <algorithm>
#include <limits>

#include "story/script_reader.h"

namespace lovelines {
namespace {

constexpr std::string_view kGoesOn = "; the story goes on at the next line";

// Lives as long as the program, so a step may keep a pointer to it when the story reads past the
// end.
const DialogueLine kNoRecord{};

// Stays put at the largest value, because adding one there would be signed overflow.
int32_t after(int32_t line) { return line < std::numeric_limits<int32_t>::max() ? line + 1 : line; }

// Names must match exactly, case included; None tells stepAt() to make a fault of the record.
StoryStep::Animation animationNamed(std::string_view name) {
    if (name == "ScreenWrapUpLeft") return StoryStep::Animation::WrapUpLeft;
    if (name == "ScreenWrapUpRight") return StoryStep::Animation::WrapUpRight;
    if (name == "ClockAnimation") return StoryStep::Animation::Clock;
    return StoryStep::Animation::None;
}

// Leaves playsOn_ false, so the chain stops here unless the caller sets it.
StoryStep faultAt(int32_t line, const DialogueLine* record, std::string note) {
    StoryStep step;
    step.kind = StoryStep::Kind::Fault;
    step.line = line;
    step.record = record;
    step.note = std::move(note);
    return step;
}

}  // namespace

// Three records allow four reads: each record once and one past the end.
StoryCursor::StoryCursor(std::span<const DialogueLine> records, int32_t line)
    : records_(records), line_(line), longestChain_(static_cast<int64_t>(records.size()) + 1) {}

const DialogueLine& StoryCursor::recordAt(int32_t line) const {
    if (line < 0 || static_cast<size_t>(line) >= records_.size()) return kNoRecord;
    return records_[static_cast<size_t>(line)];
}

// turns_ is kept on purpose: were it reset, a stage that keeps sending the story back could run
// round without ever reaching the limit.
void StoryCursor::continueAt(int32_t line) {
    line_ = line;
    chainEnded_ = false;
}

StoryStep StoryCursor::next() {
    // The count is reset here and not when the chain ends, which leaves continueAt() time to
    // cancel the end and keep the chain whole.
    if (chainEnded_) {
        chainEnded_ = false;
        turns_ = 0;
    }
    // Only the constructor or continueAt() can bring a negative line, as jump targets are checked
    // below and after() only goes up. No record is read, so turns_ does not change.
    if (line_ < 0) {
        StoryStep step = faultAt(line_, nullptr,
                                 "the story was sent to record " + std::to_string(line_) +
                                     ", which does not exist; it goes on from the first line");
        step.playsOn_ = true;
        line_ = 0;
        return step;
    }
    const DialogueLine* jump = nullptr;
    for (;;) {
        if (turns_ >= longestChain_) {
            StoryStep step = faultAt(line_, &recordAt(line_),
                                     "these lines lead back to themselves without a line that "
                                     "waits; the story waits for the next tap");
            step.jump = jump;
            chainEnded_ = true;
            return step;
        }
        ++turns_;
        const DialogueLine& record = recordAt(line_);
        if (record.name != "AutoJump") {
            StoryStep step = stepAt(line_, record);
            step.jump = jump;
            chainEnded_ = !step.playsOn_;
            // Moves on even when the step waits, so the next tap starts at the following record.
            line_ = after(line_);
            return step;
        }
        // A target must be an existing record: with 10 records, 9 is accepted and 10 is refused,
        // although plain play may run past the end.
        std::optional<int32_t> target = script::parseInt32(record.content);
        std::string wrong;
        if (!target) {
            wrong = "AutoJump needs a line number, not \"" + std::string(record.content) + "\"";
        } else if (*target < 0 || static_cast<size_t>(*target) >= records_.size()) {
            wrong = "AutoJump to record " + std::to_string(*target) +
                    ", which does not exist (the records are 0 to " +
                    std::to_string(static_cast<int64_t>(records_.size()) - 1) + ")";
        }
        if (!wrong.empty()) {
            StoryStep step = faultAt(line_, &record, wrong + std::string(kGoesOn));
            step.jump = jump;
            step.playsOn_ = true;
            line_ = after(line_);
            return step;
        }
        // Overwritten by each jump in a row, so the step carries the last one.
        jump = &record;
        line_ = *target;
    }
}

StoryStep StoryCursor::stepAt(int32_t line, const DialogueLine& record) {
    using Kind = StoryStep::Kind;
    auto skipped = [&](std::string wrong) {
        StoryStep fault = faultAt(line, &record, std::move(wrong) + std::string(kGoesOn));
        fault.playsOn_ = true;
        return fault;
    };
    // playsOn_ starts false, so a kind that does not set it below waits for a tap.
    StoryStep step;
    step.line = line;
    step.record = &record;
    std::string_view kind = record.name;
    if (kind == "Options") {
        if (record.options.empty()) return skipped("the choice set has no entries");
        step.kind = Kind::Choices;
        // Capping by the record's own size also keeps first() within its bounds. The step stays a
        // playable choice set when entries are dropped; only its note tells of it.
        size_t shown = std::min(record.options.size(), script::kMostChoices);
        step.options = std::span(record.options).first(shown);
        if (shown < record.options.size())
            step.note = "the choice set has " + std::to_string(record.options.size()) +
                        " entries; only the first " + std::to_string(shown) + " are shown";
    } else if (kind == "BG") {
        step.kind = Kind::Background;
        step.playsOn_ = true;
    } else if (kind == "Animation") {
        step.animation = animationNamed(record.content);
        if (step.animation == StoryStep::Animation::None)
            return skipped("Animation;" + std::string(record.content) +
                           " is none of ScreenWrapUpLeft, ScreenWrapUpRight, ClockAnimation");
        step.kind = Kind::Animation;
    } else if (kind == "EndChapter") {
        std::optional<int32_t> ended = script::parseInt32(record.content);
        if (!ended)
            return skipped("EndChapter needs a chapter number, not \"" +
                           std::string(record.content) + "\"");
        step.kind = Kind::End;
        step.chapter = *ended;
    } else if (kind == "Item") {
        step.kind = Kind::Item;
    } else if (kind == "Dress") {
        step.kind = Kind::Dress;
        step.playsOn_ = true;
    } else if (kind == "Sound") {
        step.kind = Kind::Sound;
        step.playsOn_ = true;
    } else {
        // Any name not matched above is taken as a speaker, so a misspelt kind such as "bg" is
        // played as dialogue and raises no fault.
        step.kind = Kind::Speak;
    }
    return step;
}

}  // namespace lovelines
