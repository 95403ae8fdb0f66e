// Playful: a bouncing, swung marimba tune with off-beat keys and a cheeky bass.
#include "tracks/tracks.h"

namespace synth {
namespace {

// Opening four bars shared by hook and hookAgain, so an edit here changes both. Each bar adds up
// to 4 beats, rests included, and the trailing bar mark must stay because the next bar is appended
// directly after it.
constexpr const char* kHookStart =
    "C5:0.5 F5:0.5 A5:0.5 r:0.5 G5:0.5 A5:0.5 F5:1 | D5:0.5 F5:0.5 A5:0.5 r:0.5 C6:1 A5:1 | "
    "Bb5:0.5 A5:0.5 G5:0.5 F5:0.5 D5:1 G5:1 | E5:0.5 G5:0.5 Bb5:0.5 r:0.5 C6:1.5 r:0.5 | ";

}  // namespace

// Lays out 4 + 8 + 8 + 8 + 4 bars, 128 beats, about 69 seconds at 112 bpm. Both hooks start from
// the same four bars and then append their own last four. The bell twin is held back until the
// second hook.
Track chapter2() {
    Track t;
    t.name = "Chapter2";
    t.seed = 2;
    t.bpm = 112;
    t.swing = 0.35;

    const Section intro{"F Dm7 Gm7 C7", ""};
    // The std::string wrapper is needed because two const char pointers cannot be joined with +;
    // the quoted lines after it are merged into one literal before that.
    const Section hook{
        "F Dm7 Gm7 C7 F D7 Gm7 C7",
        std::string(kHookStart) +
            "A5:0.5 G5:0.5 F5:0.5 A5:0.5 C6:1 A5:1 | F#5:0.5 A5:0.5 C6:0.5 r:0.5 D6:1 C6:1 | "
            "Bb5:0.5 A5:0.5 G5:0.5 F5:0.5 E5:0.5 F5:0.5 G5:1 | E5:1 C5:1 r:2"};
    const Section bridge{
        "Bb C Am7 Dm7 Gm7 C7 F:2 D7:2 Gm7:2 C7:2",
        "D6:1 C6:0.5 Bb5:0.5 F5:2 | G5:1 E5:0.5 G5:0.5 C6:2 | A5:1 G5:0.5 E5:0.5 C5:2 | "
        "D5:0.5 F5:0.5 A5:0.5 C6:0.5 D6:2 | Bb5:1 A5:0.5 G5:0.5 D5:2 | "
        "E5:0.5 G5:0.5 Bb5:0.5 G5:0.5 E5:1 C5:1 | F5:1 A5:1 F#5:1 A5:1 | G5:1 Bb5:1 E5:1 G5:1"};
    const Section hookAgain{"F Dm7 Gm7 C7 F D7 Gm7:2 C7:2 F",
                            std::string(kHookStart) +
                                "A5:0.5 C6:0.5 F6:0.5 r:0.5 E6:0.5 D6:0.5 C6:1 | "
                                "D6:0.5 C6:0.5 A5:0.5 F#5:0.5 D5:1 r:1 | "
                                "G5:0.5 A5:0.5 Bb5:0.5 C6:0.5 E5:1 G5:1 | F5:1 C5:1 F5:1 r:1"};
    const Section tag{"Bb C Bb:2 C:2 C7", ""};
    t.form = {
        {intro, kComp | kBass | kLight},
        {hook, kComp | kBass | kLead | kDrums},
        {bridge, kPad | kComp | kBass | kLead | kDrums},
        {hookAgain, kComp | kBass | kLead | kTwin | kDrums},
        {tag, kPad | kComp | kBass | kLight},
    };

    t.pad = {Voice::StringPad, 0.25f, 0, 0.5f, 0.3f, 0};
    t.comp = {Voice::EPiano, 0.22f, 0, 0.3f, 0.2f, 0};
    // Silence on the beat, then a chord on the half beat; the pair lasts 1 beat, so it fits four
    // times in a bar.
    t.compSteps = "-:0.5 x:0.5";
    t.bass = {Voice::Bass, 0.5f, 0, 0, 0.05f, 0};
    t.bassSteps = "1:0.5 -:0.5 5:0.5 -:0.5 8:0.5 -:0.5 5:0.5 -:0.5";
    t.lead = {Voice::Marimba, 0.8f, 0.05f, 0, 0.25f, 0.15f};
    t.twin = {Voice::Bell, 0.3f, 0.3f, 0, 0.3f, 0.1f};
    t.drums = {
        {Drum::Kick, "x.......x.......", 0.4f, 0, false},
        {Drum::Rim, "....x.......x...", 0.6f, -0.15f, false},
        {Drum::Hat, "..o...o...o...o.", 0.7f, 0.25f, true},
        {Drum::Shaker, "o.o.o.o.o.o.o.o.", 0.5f, -0.3f, true},
    };
    t.room = {1.4, 0.8, 6000, 0.01};
    return t;
}

}  // namespace synth
