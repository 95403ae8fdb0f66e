// Melancholic: A minor, slow piano chords and a lonely violin, answered by the piano.
#include "tracks/tracks.h"

namespace synth {

// Does without percussion: no section sets kDrums or kLight, and no drum list is filled in. The
// parts build up in stages: pad and arpeggio, then bass and violin, then the piano twin. The form
// is 4 + 8 + 8 bars, 80 beats, about 67 seconds at 72 bpm.
Track chapter6() {
    Track t;
    t.name = "Chapter6";
    t.seed = 6;
    t.bpm = 72;

    const Section intro{"Am Fmaj7 C G", ""};
    // In bar 7 the tune holds A5, the suspended fourth, over Esus4 and reaches G#5 on beat 3 just
    // as the chord turns to E. Move one without the other and the two clash.
    const Section lament{"Am Fmaj7 C G Am Dm7 Esus4:2 E:2 Am",
                         "A5:2 G5:1 E5:1 | F5:2 E5:1 C5:1 | E5:1.5 D5:0.5 C5:1 G4:1 | B4:2 D5:2 | "
                         "C5:1 E5:1 A5:1.5 G5:0.5 | F5:2 E5:1 D5:1 | E5:1 A5:1 G#5:2 | A5:2 E5:2"};
    const Section memory{
        "F G Em7 Am Dm7 G Cmaj7:2 F:2 Esus4:2 E:2",
        "A5:1.5 G5:0.5 F5:1 C6:1 | B5:2 G5:1 D5:1 | G5:1.5 E5:0.5 D5:1 B4:1 | C5:2 E5:2 | "
        "D6:2 C6:1 A5:1 | B5:1.5 A5:0.5 G5:1 D5:1 | E5:1 G5:1 A5:1 C6:1 | B5:2 G#5:2"};
    t.form = {
        {intro, kPad | kArp},
        {lament, kPad | kArp | kBass | kLead},
        {memory, kPad | kArp | kBass | kLead | kTwin},
    };

    t.pad = {Voice::StringPad, 0.3f, 0, 0.5f, 0.5f, 0};
    t.arp = {Voice::Piano, 0.5f, 0, 0.25f, 0.45f, 0.1f};
    t.arpLow = 57;
    t.arpSteps = "0:1 1:0.5 2:0.5 3:1 2:1";
    t.bass = {Voice::Bass, 0.3f, 0, 0, 0.15f, 0};
    t.bassSteps = "1:4";
    t.lead = {Voice::Violin, 0.7f, 0.1f, 0, 0.5f, 0.1f};
    t.twin = {Voice::Piano, 0.35f, -0.25f, 0, 0.4f, 0.1f};
    t.room = {3.0, 1.3, 4000, 0.03};
    return t;
}

}  // namespace synth
