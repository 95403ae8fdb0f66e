#pragma once
// Turns a track's text into timed notes, one lane per instrument.
#include <variant>
#include <vector>

#include "music/track.h"

namespace synth {

struct NoteEvent {
    double start = 0;    // seconds from the start of the loop; may be a hair below zero
    double seconds = 0;  // how long it is held
    double midi = 60;
    float velocity = 1;
    float pan = 0;
};

struct Lane {
    std::variant<Voice, Drum> instrument;
    Sound mix;
    std::vector<NoteEvent> notes;
};

struct Arrangement {
    double seconds = 0;  // one turn of the loop
    std::vector<Lane> lanes;
};

// Throws std::invalid_argument naming the faulty text (a bad name, a melody that does not
// fill its section, a bar line out of place).
Arrangement arrange(const Track& track);

}  // namespace synth
