// Menus: dreamy and hopeful. Bell arpeggios over a slow pad, the theme on a flute.
#include "tracks/love_theme.h"
#include "tracks/tracks.h"

namespace synth {

// Grows by adding parts without dropping one: pad and bells, then bass and flute, then a second
// bell voice and kLight. The form is 4 + 8 + 8 bars, 80 beats, about 63 seconds at 76 bpm.
Track mainTheme() {
    Track t;
    t.name = "Main";
    t.seed = 100;
    t.bpm = 76;

    const Section intro{"Dmaj7 Bm7 Gmaj7 Asus4:2 A:2", ""};
    const Section theme{theme::kChords, theme::kMelody};
    // The final bar is cut into 2 + 1 + 1 beats, so the A chord arrives on beat 4 together with
    // C#5, its third.
    const Section rise{
        "Gmaj7 A F#m7 Bm7 Em7 A/C# Dmaj7:2 D/F#:2 Em7:2 Asus4:1 A:1",
        "B5:1.5 A5:0.5 B5:1 D6:1 | C#6:2 A5:2 | A5:1.5 F#5:0.5 E5:1 F#5:1 | D5:3 r:1 | "
        "G5:1.5 F#5:0.5 E5:1 G5:1 | A5:2 E5:2 | F#5:1 A5:1 D6:2 | B5:1 A5:1 E5:1 C#5:1"};
    t.form = {
        {intro, kPad | kArp},
        {theme, kPad | kArp | kBass | kLead},
        {rise, kPad | kArp | kBass | kLead | kTwin | kLight},
    };

    t.pad = {Voice::WarmPad, 0.55f, 0, 0.6f, 0.5f, 0};
    t.arp = {Voice::Bell, 0.3f, 0, 0.45f, 0.5f, 0.3f};
    t.arpLow = 66;
    // Climbs from index 0 to 4 and back to 1, leaving the closing 0 to the next repeat; eight
    // steps of 0.5 fill one bar.
    t.arpSteps = "0:0.5 1 2 3 4 3 2 1";
    t.bass = {Voice::Bass, 0.4f, 0, 0, 0.15f, 0};
    t.bassSteps = "1:3 5:1";
    t.lead = {Voice::Flute, 0.75f, 0.05f, 0, 0.4f, 0.25f};
    t.twin = {Voice::Bell, 0.25f, -0.2f, 0, 0.5f, 0.2f};
    t.twinShift = 0;
    t.drums = {{Drum::Shaker, "..o...o...o...o.", 1.0f, 0.3f, true}};
    t.room = {3.2, 1.3, 5000, 0.03};
    return t;
}

}  // namespace synth
