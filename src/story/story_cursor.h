#pragma once
// Walks a chapter's records from a line number and says what each line asks of the stage, with
// no stage in sight: the story player maps the steps onto the screen, tests read them as they are.
//
// A chain is the run of steps one tap plays: lines that need no tap (backgrounds, dresses,
// sounds, skipped faults) play on, AutoJump is followed inside next(), and the chain ends at a
// step that waits (a speaker, an item, an animation, a choice set, the chapter's end). Without
// such a step a chain visits each record at most once and may read past the end once; a chain
// longer than that has come back on itself and ends in a fault.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "story/dialogue_line.h"

namespace lovelines {

struct StoryStep {
    enum class Kind : uint8_t {
        Speak,       // a dialogue line (also any line read past the end)
        Background,  // BG
        Dress,       // Dress
        Sound,       // Sound
        Item,        // Item
        Animation,   // a timed animation, see `animation`
        Choices,     // Options, see `options`
        End,         // EndChapter, see `chapter`
        Fault,       // a line that cannot be played, see `note` and `playsOn`
    };
    enum class Animation : uint8_t { None, WrapUpLeft, WrapUpRight, Clock };

    Kind kind = Kind::Speak;
    int32_t line = 0;                      // the record played, or where the fault lies
    const DialogueLine* record = nullptr;  // its fields; none for a line before the first
    const DialogueLine* jump = nullptr;    // the last AutoJump followed on the way here
    Animation animation = Animation::None;
    int32_t chapter = 0;                        // End: the chapter that ends
    std::span<const std::string_view> options;  // Choices: the entries shown
    std::string note;  // what is wrong with the line, for the log; empty when nothing is

    // The chain goes on without a tap after this step.
    bool playsOn() const { return playsOn_; }

private:
    friend class StoryCursor;
    bool playsOn_ = false;
};

class StoryCursor {
public:
    StoryCursor(std::span<const DialogueLine> records, int32_t line);

    // The step of the line at line(), following AutoJump first. Afterwards line() is where the
    // next step starts: the line after this one, or for a fault that ends the chain the line it
    // stopped at. A call after a step that waits starts a new chain.
    StoryStep next();
    int32_t line() const { return line_; }
    // The stage could not play the step just returned and moved the story on to `line` itself;
    // the chain goes on from there, still bound as one chain.
    void continueAt(int32_t line);

private:
    const DialogueLine& recordAt(int32_t line) const;
    StoryStep stepAt(int32_t line, const DialogueLine& record);

    std::span<const DialogueLine> records_;
    int32_t line_ = 0;
    int64_t longestChain_ = 1;
    int64_t turns_ = 0;  // records read in the chain so far
    bool chainEnded_ = false;
};

}  // namespace lovelines
