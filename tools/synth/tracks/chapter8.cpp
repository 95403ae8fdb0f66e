// Departures: a restless guitar pulse in B minor, a piano tune between tension and hope.
#include "tracks/tracks.h"

namespace synth {

// Opens with pad and guitar alone, adds bass and piano for the verse, brings in the violin twin
// and kDrums for the hope section, then drops the tune for the turn. That makes 4 + 8 + 8 + 4
// bars, 96 beats, about 65 seconds at 88 bpm.
Track chapter8() {
    Track t;
    t.name = "Chapter8";
    t.seed = 8;
    t.bpm = 88;

    const Section intro{"Bm G D A", ""};
    const Section verse{
        "Bm G D A Bm G Em7 F#",
        "F#5:1.5 D5:0.5 B4:1 D5:1 | G5:1.5 F#5:0.5 D5:2 | A5:1.5 F#5:0.5 E5:1 D5:1 | "
        "C#5:3 r:1 | B5:1.5 A5:0.5 F#5:1 D5:1 | G5:1 B5:1 D6:2 | B5:1.5 A5:0.5 G5:1 E5:1 | "
        "F#5:2 A#5:2"};
    // The last bar splits into Em7 and F#, and the tune splits with it: B5 and G5 belong to Em7,
    // A#5 and F#5 to F#.
    const Section hope{
        "G A F#m7 Bm Em7 A Dmaj7:2 G:2 Em7:2 F#:2",
        "B5:2 D6:1 B5:1 | C#6:1.5 B5:0.5 A5:2 | A5:1.5 F#5:0.5 E5:1 C#5:1 | D5:2 F#5:2 | "
        "G5:1.5 F#5:0.5 E5:1 B5:1 | A5:1 C#6:1 E6:2 | D6:1 C#6:1 B5:1 D6:1 | "
        "B5:1 G5:1 A#5:1 F#5:1"};
    const Section turn{"Bm G Em7 F#sus4:2 F#:2", ""};
    t.form = {
        {intro, kPad | kArp},
        {verse, kPad | kArp | kBass | kLead | kLight},
        {hope, kPad | kArp | kBass | kLead | kTwin | kDrums},
        {turn, kPad | kArp | kBass | kLight},
    };

    t.pad = {Voice::StringPad, 0.32f, 0, 0.5f, 0.45f, 0};
    t.arp = {Voice::Guitar, 0.35f, 0, 0.3f, 0.3f, 0.1f};
    t.arpLow = 59;
    // Four steps of 0.25 last one beat, so the figure fits four times in a bar, sixteen notes in
    // all.
    t.arpSteps = "0:0.25 1 2 1";
    t.bass = {Voice::Bass, 0.4f, 0, 0, 0.05f, 0};
    t.bassSteps = "1:1";
    t.lead = {Voice::Piano, 0.9f, 0.1f, 0, 0.4f, 0.15f};
    t.twin = {Voice::Violin, 0.35f, -0.25f, 0, 0.45f, 0};
    t.twinShift = 0;
    t.drums = {
        {Drum::Kick, "x.......x.......", 0.45f, 0, false},
        {Drum::Hat, "..o...o...o...o.", 0.6f, 0.3f, true},
    };
    t.room = {2.4, 1.1, 4500, 0.02};
    return t;
}

}  // namespace synth
