// Tense: a pulsing bass and low piano ostinato in D minor, a violin line, a ticking beat.
#include "tracks/tracks.h"

namespace synth {
namespace {

constexpr const char* kChords = "Dm Bb Gm A Dm Bb Eb A7";
constexpr const char* kMelody =
    "D5:1.5 E5:0.5 F5:1 E5:1 | D5:2 r:1 F5:0.5 E5:0.5 | D5:1.5 C5:0.5 Bb4:1 G4:1 | "
    "A4:2 C#5:1 E5:1 | F5:1.5 G5:0.5 A5:1 G5:1 | F5:2 r:1 D5:1 | "
    "G5:1.5 F5:0.5 Eb5:1 Bb4:1 | C#5:2 E5:1 G5:1";

}  // namespace

// Plays the same verse twice around a climb, the second time with the piano twin added, so an edit
// to the shared strings changes both passes. The form runs 4 + 8 + 8 + 8 bars, 112 beats, about 67
// seconds at 100 bpm.
Track chapter4() {
    Track t;
    t.name = "Chapter4";
    t.seed = 4;
    t.bpm = 100;

    const Section intro{"Dm Dm Bb A", ""};
    const Section verse{kChords, kMelody};
    const Section climb{"Gm Dm Gm A Bb Gm Eb A",
                        "Bb5:2 A5:1 G5:1 | A5:2 F5:1 D5:1 | G5:1.5 A5:0.5 Bb5:1 D6:1 | C#6:3 r:1 | "
                        "D6:1.5 C6:0.5 Bb5:1 F5:1 | G5:1 Bb5:1 A5:1 G5:1 | Bb5:1.5 G5:0.5 Eb5:2 | "
                        "E5:2 C#5:1 A4:1"};
    t.form = {
        {intro, kPad | kBass | kLight},
        {verse, kPad | kArp | kBass | kLead | kDrums},
        {climb, kPad | kArp | kBass | kLead | kDrums},
        {verse, kPad | kArp | kBass | kLead | kTwin | kDrums},
    };

    t.pad = {Voice::WarmPad, 0.4f, 0, 0.5f, 0.4f, 0};
    t.padLow = 50;
    t.arp = {Voice::Piano, 0.35f, 0, 0.2f, 0.3f, 0.1f};
    t.arpLow = 50;
    // Index 0 returns on every other step, which gives the ostinato its fixed point; eight steps
    // of 0.5 fill the bar.
    t.arpSteps = "0:0.5 1 0 2 0 1 0 2";
    t.bass = {Voice::Bass, 0.42f, 0, 0, 0.05f, 0};
    t.bassLow = 33;
    t.bassSteps = "1:0.5";
    t.lead = {Voice::Violin, 0.7f, 0.1f, 0, 0.4f, 0.1f};
    t.twin = {Voice::Piano, 0.4f, -0.2f, 0, 0.3f, 0};
    t.twinShift = 0;
    // With 16 characters to a 4-beat bar, one character is a quarter of a beat: the kick at
    // positions 0, 6 and 10 lands on beats 1, 2.5 and 3.5, and the tom at 14 on 4.5.
    t.drums = {
        {Drum::Kick, "x.....x...x.....", 0.4f, 0, false},
        {Drum::Hat, "..o...o...o...o.", 0.7f, 0.3f, true},
        {Drum::Tom, "..............o.", 0.3f, -0.2f, false},
    };
    t.room = {2.0, 1.0, 4000, 0.02};
    return t;
}

}  // namespace synth
