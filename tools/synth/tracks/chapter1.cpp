// Coming home: hopeful, a fingerpicked guitar under a piano tune, a soft beat joining in.
#include "tracks/tracks.h"

namespace synth {

// Builds the piece as plain data: each Section pairs a chord string with a tune, the form lists
// the sections in playing order with a mask of the parts that sound, and the other fields give
// those parts voices and step patterns. One pass is 4 + 8 + 8 + 4 bars, 96 beats, about 63 seconds
// at 92 bpm.
Track chapter1() {
    Track t;
    t.name = "Chapter1";
    t.seed = 1;
    t.bpm = 92;

    const Section intro{"G D/F# Em7 Cadd9", ""};
    const Section verse{
        "G D/F# Em7 Cadd9 G/B C Am7 D",
        "D5:1 G5:1 A5:1 B5:1 | A5:2 F#5:1 D5:1 | G5:1.5 F#5:0.5 E5:1 D5:1 | E5:3 r:1 | "
        "D5:1 G5:1 B5:1 D6:1 | C6:1.5 B5:0.5 A5:1 G5:1 | A5:1 C6:1 B5:1 A5:1 | F#5:2 E5:1 D5:1"};
    // Six whole-bar chords and four half-bar ones make 8 bars, matching the tune; keep both sums
    // equal when editing. In the last bar G5 falls to F#5 just as Dsus4 resolves to D.
    const Section chorus{
        "C D Bm7 Em7 Am7 D G/B:2 C:2 Dsus4:2 D:2",
        "E5:1 G5:1 C6:2 | D6:1.5 C6:0.5 B5:1 A5:1 | B5:2 F#5:2 | G5:1 A5:1 B5:2 | "
        "C6:1.5 B5:0.5 A5:1 E5:1 | F#5:1 A5:1 D6:1 C6:1 | B5:1.5 A5:0.5 G5:1 E5:1 | G5:2 F#5:2"};
    const Section turn{"Em7 Cadd9 Am7 Dsus4:2 D:2", ""};
    t.form = {
        {intro, kPad | kArp | kLight},
        {verse, kPad | kArp | kBass | kLead | kLight},
        {chorus, kPad | kArp | kBass | kLead | kTwin | kDrums},
        {turn, kPad | kArp | kBass | kLight},
    };

    t.pad = {Voice::WarmPad, 0.4f, 0, 0.5f, 0.35f, 0};
    t.arp = {Voice::Guitar, 0.5f, 0, 0.35f, 0.3f, 0};
    t.arpLow = 55;
    t.arpSteps = "0:0.5 2 3 1 4 2 3 1";
    t.bass = {Voice::Bass, 0.45f, 0, 0, 0.1f, 0};
    t.bassSteps = "1:2 5:1.5 1:0.5";
    t.lead = {Voice::Piano, 1.0f, 0.1f, 0, 0.35f, 0.1f};
    t.twin = {Voice::Violin, 0.35f, -0.25f, 0, 0.4f, 0};
    t.twinShift = -12;
    t.drums = {
        {Drum::Kick, "x.......x.o.....", 0.4f, 0, false},
        {Drum::Rim, "....o.......o...", 0.7f, 0.15f, false},
        {Drum::Shaker, "o.o.o.o.o.o.o.o.", 0.7f, 0.3f, true},
    };
    t.room = {2.2, 1.0, 5000, 0.02};
    return t;
}

}  // namespace synth
