#pragma once
// A piece of music as data: its form, its harmony and melody as text, and how it is played.
#include <cstdint>
#include <string>
#include <vector>

#include "effects/echo.h"
#include "effects/reverb.h"
#include "music/drums.h"
#include "music/voices/voices.h"

namespace synth {

// Who plays in a stretch of the form.
enum Layer : unsigned {
    kPad = 1u << 0,
    kArp = 1u << 1,   // broken chords
    kComp = 1u << 2,  // chords struck in a rhythm
    kBass = 1u << 3,
    kLead = 1u << 4,   // the melody
    kTwin = 1u << 5,   // the melody again on a second instrument, usually an octave up
    kDrums = 1u << 6,  // every drum line
    kLight = 1u << 7,  // only the drum lines marked light
};

struct Section {
    std::string chords;  // chord-name steps; a chord without a length lasts one bar
    std::string melody;  // note-name steps and "r" rests, as long as the chords; may be empty
};

struct Stretch {
    Section section;
    unsigned layers = 0;
};

// How one layer sounds in the mix.
struct Sound {
    Voice voice = Voice::WarmPad;
    float gain = 1;
    float pan = 0;
    float spread = 0;    // the notes of a chord fan out this far either side of `pan`
    float reverb = 0.3;  // send to the room
    float echo = 0;      // send to the echo
};

struct DrumLine {
    Drum drum = Drum::Kick;
    std::string hits;  // one character a sixteenth, 'x' full, 'o' soft, '.' none; repeats
    float gain = 1;
    float pan = 0;
    bool light = false;  // plays in kLight stretches too
};

struct Track {
    std::string name;
    uint64_t seed = 1;
    double bpm = 90;
    int beatsPerBar = 4;
    double swing = 0;  // 1 moves the off-beat eighth to the last third of the beat

    std::vector<Stretch> form;  // played in order; the end leads back to the start

    Sound pad, arp, comp, bass, lead, twin;
    int padLow = 55;  // chords are voiced within the octave above these notes
    int arpLow = 60;
    int compLow = 57;
    int bassLow = 36;
    int twinShift = 12;
    // Patterns restart at every chord. Arp: chord-tone indices counting up through octaves.
    // Comp: "x" strikes the chord, "-" rests. Bass: 1 root (the slash note if any),
    // 3 third, 5 fifth, 8 octave, "-" rest.
    std::string arpSteps = "0:0.5 1 2 3";
    std::string compSteps = "x:1";
    std::string bassSteps = "1:4";

    std::vector<DrumLine> drums;
    float drumReverb = 0.12f;

    Room room;
    double echoBeats = 0.75;
    float echoFeedback = 0.35f;
};

}  // namespace synth
