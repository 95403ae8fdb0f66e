// Warm and romantic: swung electric piano, walking bass, brushes and a breathy flute.
#include "tracks/tracks.h"

namespace synth {

// Keeps pad, electric piano and bass going through every section and varies the rest: the flute
// plays in the verse and bridge, the violin twin and kDrums in the bridge only. The form is 4 + 8
// + 8 + 4 bars, 96 beats, about 69 seconds at 84 bpm.
Track chapter7() {
    Track t;
    t.name = "Chapter7";
    t.seed = 7;
    t.bpm = 84;
    t.swing = 0.6;

    const Section intro{"Ebmaj7 Cm7 Abmaj7 Bb7sus4", ""};
    const Section verse{
        "Ebmaj7 Cm7 Fm7 Bb7 Gm7 C7 Fm7 Bb7",
        "G5:1.5 F5:0.5 G5:1 Bb5:1 | Bb5:1.5 G5:0.5 Eb5:2 | Ab5:1 G5:0.5 F5:0.5 C5:1 Eb5:1 | "
        "D5:3 r:1 | F5:1 G5:1 Bb5:1 D6:1 | C6:1.5 Bb5:0.5 G5:1 E5:1 | "
        "F5:1.5 Ab5:0.5 C6:1 Eb6:1 | D6:2 C6:1 Bb5:1"};
    // Bar 7 of the tune moves from G5 over Ebmaj7 to E5 when C7 enters on beat 3. That E natural
    // is the third of C7 and would clash with the Eb before it, so chord lengths and tune must
    // stay in step.
    const Section bridge{
        "Abmaj7 Bb7 Gm7 Cm7 Fm7 Bb7 Ebmaj7:2 C7:2 Fm7:2 Bb7:2",
        "C6:2 Bb5:1 G5:1 | Ab5:1.5 F5:0.5 D5:2 | Bb5:1.5 G5:0.5 F5:1 D5:1 | Eb5:1 G5:1 C6:2 | "
        "Ab5:1.5 G5:0.5 F5:1 Eb5:1 | D5:1 F5:1 Ab5:1 Bb5:1 | G5:2 E5:1 G5:1 | Ab5:2 D5:1 F5:1"};
    const Section turn{"Abmaj7 Gm7 Fm7 Bb7sus4", ""};
    t.form = {
        {intro, kPad | kComp | kBass},
        {verse, kPad | kComp | kBass | kLead | kLight},
        {bridge, kPad | kComp | kBass | kLead | kTwin | kDrums},
        {turn, kPad | kComp | kBass | kLight},
    };

    t.pad = {Voice::WarmPad, 0.3f, 0, 0.5f, 0.4f, 0};
    t.comp = {Voice::EPiano, 0.25f, 0, 0.4f, 0.3f, 0};
    t.compLow = 55;
    t.compSteps = "x:1.5 x:2.5";
    t.bass = {Voice::Bass, 0.45f, 0, 0, 0.05f, 0};
    // Notes start at offsets 0, 1.5, 2.5 and 3. The second meets the second chord of compSteps,
    // and the third meets the kick at character 10 of 16, so shifting one pattern alone breaks the
    // shared accents.
    t.bassSteps = "1:1.5 5:1 8:0.5 5:1";
    t.lead = {Voice::Flute, 0.55f, 0.05f, 0, 0.4f, 0.25f};
    t.twin = {Voice::Violin, 0.35f, -0.3f, 0, 0.45f, 0};
    t.twinShift = -12;
    t.drums = {
        {Drum::Brush, "o...x...o...x...", 0.6f, 0.2f, true},
        {Drum::Kick, "x.........x.....", 0.35f, 0, false},
        {Drum::Rim, "............o...", 0.5f, -0.2f, false},
    };
    t.room = {2.2, 1.0, 4500, 0.02};
    return t;
}

}  // namespace synth
