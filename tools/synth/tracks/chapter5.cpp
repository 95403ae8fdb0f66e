// Joyful: a bright flute tune over bouncing keys, octave bass and a full light beat.
#include "tracks/tracks.h"

namespace synth {
namespace {

// First four bars of both tune and tuneAgain. It ends with a bar mark so that each continuation
// can be appended as it is.
constexpr const char* kTuneStart =
    "E5:0.5 G5:0.5 C6:1 B5:0.5 C6:0.5 G5:1 | D5:0.5 G5:0.5 B5:1 A5:0.5 B5:0.5 D6:1 | "
    "C6:1.5 B5:0.5 A5:1 E5:1 | F5:0.5 A5:0.5 C6:1 A5:1 r:1 | ";

}  // namespace

// Covers 4 + 8 + 8 + 8 + 4 bars, 128 beats, 64 seconds at 120 bpm. The main tune comes back after
// the lift with a new ending and the bell twin. The breather swaps the electric piano chords for
// marimba arpeggios and is the only section that uses the arp settings.
Track chapter5() {
    Track t;
    t.name = "Chapter5";
    t.seed = 5;
    t.bpm = 120;

    const Section intro{"C G/B Am7 F", ""};
    const Section tune{"C G/B Am7 F C G F G",
                       std::string(kTuneStart) +
                           "E5:0.5 G5:0.5 C6:1 D6:0.5 E6:0.5 D6:1 | B5:1.5 A5:0.5 G5:1 D5:1 | "
                           "C6:0.5 A5:0.5 F5:0.5 A5:0.5 C6:1 D6:1 | B5:1 A5:1 G5:1 r:1"};
    // The last four chords take half a bar each: 6 x 4 + 4 x 2 = 32 beats, the same as the eight
    // bars of tune.
    const Section lift{"Am Em F C Dm7 G Em7:2 Am7:2 Fmaj7:2 G:2",
                       "E5:1 A5:1 C6:1.5 B5:0.5 | B5:1 G5:1 E5:2 | A5:1 C6:1 F6:1.5 E6:0.5 | "
                       "E6:1 D6:0.5 C6:0.5 G5:2 | F5:1 A5:1 C6:1 D6:1 | D6:1.5 C6:0.5 B5:1 G5:1 | "
                       "B5:1 G5:1 C6:1 A5:1 | A5:1 C6:1 B5:1 D6:1"};
    const Section tuneAgain{"C G/B Am7 F C G F G",
                            std::string(kTuneStart) +
                                "E6:0.5 D6:0.5 C6:0.5 G5:0.5 E5:1 G5:1 | D6:1 B5:1 G5:1 B5:1 | "
                                "C6:1.5 A5:0.5 F5:1 A5:1 | D6:1 B5:1 G5:2"};
    const Section breather{"F G Am7 G", ""};
    t.form = {
        {intro, kComp | kBass | kLight},
        {tune, kComp | kBass | kLead | kDrums},
        {lift, kPad | kComp | kBass | kLead | kTwin | kDrums},
        {tuneAgain, kComp | kBass | kLead | kTwin | kDrums},
        {breather, kPad | kArp | kBass | kLight},
    };

    t.pad = {Voice::StringPad, 0.3f, 0, 0.5f, 0.3f, 0};
    t.comp = {Voice::EPiano, 0.28f, 0, 0.35f, 0.2f, 0};
    // Adds up to 4 beats, with chords at offsets 0, 1.5 and 3, that is on beats 1, 2.5 and 4, so
    // the middle one falls between beats.
    t.compSteps = "x:1 -:0.5 x:1 -:0.5 x:1";
    t.arp = {Voice::Marimba, 0.6f, 0, 0.3f, 0.25f, 0.15f};
    t.arpLow = 60;
    t.arpSteps = "0:0.5 2 1 3";
    t.bass = {Voice::Bass, 0.45f, 0, 0, 0.05f, 0};
    t.bassSteps = "1:0.5 8 1 8 5 8 5 8";
    t.lead = {Voice::Flute, 0.65f, 0, 0, 0.3f, 0.2f};
    t.twin = {Voice::Bell, 0.2f, 0.25f, 0, 0.3f, 0.1f};
    t.drums = {
        {Drum::Kick, "x.......x.x.....", 0.45f, 0, false},
        {Drum::Clap, "....x.......x...", 0.6f, 0.05f, false},
        {Drum::Hat, "o.o.o.o.o.o.o.o.", 0.7f, 0.25f, true},
        {Drum::Shaker, "..o...o...o...o.", 0.6f, -0.3f, true},
    };
    t.room = {1.6, 0.9, 6000, 0.015};
    return t;
}

}  // namespace synth
