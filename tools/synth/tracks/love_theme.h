#pragma once
// The game's theme: the menus play it first, the finale brings it back.
namespace synth::theme {

inline constexpr const char* kChords = "Dmaj7 Bm7 Gmaj7 Asus4:2 A:2 Dmaj7 F#m7 Gmaj7 Em7:2 A:2";

inline constexpr const char* kMelody =
    "A5:2 F#5:1 E5:1 | D5:1.5 E5:0.5 F#5:2 | B5:2 A5:1 F#5:1 | E5:3 r:1 | "
    "A5:2 F#5:1 A5:1 | C#6:2 B5:1 A5:1 | B5:1 A5:1 F#5:1 D5:1 | E5:2 C#5:1 E5:1";

}  // namespace synth::theme
