#pragma once
// How the story player moves through a script: which lines play on by themselves, where a chain
// stops, and where the story goes after each kind of stop.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "chapter_script.h"

namespace storycheck {

// Where a chain of lines ends.
enum class Stop {
    Waits,      // dialogue, an animation that does nothing, a broken jump: the next tap goes on
    Item,       // the phone screen; the next tap goes on
    Choice,     // a choice set waits for a pick
    Animation,  // a wrap-up or the clock: the story goes on by itself 2.5 s later
    End,        // EndChapter
    PastEnd,    // the chain ran past the last line
    Loop,       // the chain came back to a line it had played: it never stops
};

// The record a line plays on to without a tap (the next one, or a jump's target), or none when a
// chain stops at it; then `stop` says how.
std::optional<int32_t> playsOnTo(const ChapterScript& script, int32_t record, Stop& stop);

struct ChainEnd {
    Stop stop = Stop::Waits;
    int32_t line = 0;  // the record it stopped at; for PastEnd the record count
};

// Plays chains the way one ParseLine does: BG, Dress and Sound lines play on, AutoJump goes on
// at its target, any other line stops the chain. Each record is followed once, however many
// chains pass it, so that any script is walked in linear time.
class Chains {
public:
    explicit Chains(const ChapterScript& script);

    ChainEnd from(int32_t record);
    // Whether any chain played the record (its stop included).
    bool played(int32_t record) const { return ends_[static_cast<size_t>(record)].has_value(); }

private:
    const ChapterScript& script_;
    std::vector<std::optional<ChainEnd>> ends_;
    std::vector<uint64_t> onWalk_;  // the walk that last passed each record
    uint64_t walk_ = 0;
};

// Where the story goes after a choice entry is picked: the record whose chain plays next, or
// nothing when the entry does not go on by itself (malformed, unknown action: the next tap).
struct Pick {
    enum class Then { Plays, NextTap, Nowhere } then = Then::Nowhere;
    int32_t from = 0;
};
Pick afterPick(const ChapterScript& script, int32_t choiceLine, std::string_view entry);

}  // namespace storycheck
