// The finale: the theme from the menus, tender on the piano, then carried high by strings
// and timpani, and home again.
#include "tracks/love_theme.h"
#include "tracks/tracks.h"

namespace synth {

// Sets the shared theme between a short intro and a high middle section, then closes with four
// more bars of tune. The bell arpeggio gives way to piano chords in the soaring section, the only
// one with kComp, kTwin and kDrums, and returns for home. In all 4 + 8 + 8 + 4 bars, 96 beats,
// about 69 seconds at 84 bpm.
Track chapter9() {
    Track t;
    t.name = "Chapter9";
    t.seed = 9;
    t.bpm = 84;

    const Section intro{"D A/C# Bm G", ""};
    // The variable has the same name as the namespace, but a name before :: is never looked up as
    // a variable, so the strings from love_theme.h are still found. They also feed the menu piece,
    // so an edit there changes both.
    const Section theme{theme::kChords, theme::kMelody};
    const Section soaring{
        "G A F#m Bm G A D/F#:2 G:2 Em7:2 A:2",
        "D5:1 G5:1 B5:1 D6:1 | E6:2 C#6:1 A5:1 | C#6:1.5 B5:0.5 A5:1 F#5:1 | B5:3 r:1 | "
        "B5:1 D6:1 E6:1.5 D6:0.5 | C#6:1 A5:1 E6:2 | D6:2 B5:1 D6:1 | E6:1 D6:1 C#6:2"};
    const Section home{"G A/C# Bm7 Asus4:2 A:2",
                       "B5:2 A5:1 F#5:1 | E5:2 C#5:1 E5:1 | D5:1.5 E5:0.5 F#5:2 | E5:3 r:1"};
    t.form = {
        {intro, kPad | kArp},
        {theme, kPad | kArp | kBass | kLead},
        {soaring, kPad | kComp | kBass | kLead | kTwin | kDrums},
        {home, kPad | kArp | kBass | kLead},
    };

    t.pad = {Voice::StringPad, 0.4f, 0, 0.6f, 0.5f, 0};
    t.arp = {Voice::Bell, 0.25f, 0, 0.45f, 0.5f, 0.25f};
    t.arpLow = 66;
    t.arpSteps = "0:0.5 1 2 3 4 3 2 1";
    t.comp = {Voice::Piano, 0.3f, 0, 0.35f, 0.35f, 0};
    t.compLow = 55;
    t.compSteps = "x:2 x:1 x:1";
    t.bass = {Voice::Bass, 0.45f, 0, 0, 0.1f, 0};
    t.bassSteps = "1:2 5:2";
    t.lead = {Voice::Piano, 0.9f, 0.05f, 0, 0.4f, 0.15f};
    t.twin = {Voice::Violin, 0.55f, -0.2f, 0, 0.5f, 0.1f};
    t.twinShift = 0;
    t.drums = {
        {Drum::Tom, "x.......o.......", 0.4f, -0.1f, false},
        {Drum::Kick, "x.......x.......", 0.35f, 0, false},
        {Drum::Snare, "....o.......o...", 0.5f, 0.1f, false},
        {Drum::Shaker, "..o...o...o...o.", 0.6f, 0.3f, false},
    };
    t.room = {2.8, 1.3, 5000, 0.03};
    return t;
}

}  // namespace synth
