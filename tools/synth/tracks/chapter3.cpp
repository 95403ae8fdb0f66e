// Tender: a slow waltz, broken piano chords under a flute, a cello line answering.
#include "tracks/tracks.h"

namespace synth {

// Sets a 3-beat bar, and the rest is written to fit it: a chord without a length covers 3 beats,
// the six arpeggio steps of 0.5 total 3, and the bass note lasts 3. Changing beatsPerBar means
// rewriting the tunes and patterns too. The form is 4 + 8 + 8 + 4 bars, 72 beats, about 65
// seconds.
Track chapter3() {
    Track t;
    t.name = "Chapter3";
    t.seed = 3;
    t.bpm = 66;
    t.beatsPerBar = 3;

    const Section intro{"Amaj7 Dmaj7 Amaj7 E", ""};
    const Section first{"A C#m D E F#m D Bm7 E",
                        "E5:2 C#5:1 | G#5:2 E5:1 | F#5:2 A5:1 | B5:3 | "
                        "A5:2 F#5:1 | E5:1.5 F#5:0.5 A5:1 | D6:2 C#6:1 | B5:1 G#5:1 E5:1"};
    const Section second{
        "D E C#m7 F#m Bm7 C#m7 D E",
        "F#5:1 A5:1 D6:1 | C#6:1.5 B5:0.5 G#5:1 | G#5:2 E5:1 | A5:1.5 G#5:0.5 F#5:1 | "
        "D5:1 F#5:1 A5:1 | G#5:1 B5:1 C#6:1 | D6:2 A5:1 | B5:2 G#5:1"};
    const Section turn{"F#m D Bm7 E", ""};
    t.form = {
        {intro, kPad | kArp},
        {first, kPad | kArp | kBass | kLead},
        {second, kPad | kArp | kBass | kLead | kTwin},
        {turn, kPad | kArp | kBass},
    };

    t.pad = {Voice::StringPad, 0.28f, 0, 0.5f, 0.5f, 0};
    t.arp = {Voice::Piano, 0.5f, 0, 0.3f, 0.4f, 0};
    t.arpLow = 57;
    t.arpSteps = "0:0.5 1 2 3 2 1";
    t.bass = {Voice::Bass, 0.3f, 0, 0, 0.15f, 0};
    t.bassSteps = "1:3";
    t.lead = {Voice::Flute, 0.65f, 0.1f, 0, 0.45f, 0.15f};
    t.twin = {Voice::Violin, 0.4f, -0.3f, 0, 0.45f, 0};
    // Twelve semitones down puts the violin an octave under the flute line, so a written D6
    // becomes D5.
    t.twinShift = -12;
    t.room = {2.8, 1.2, 4500, 0.03};
    return t;
}

}  // namespace synth
