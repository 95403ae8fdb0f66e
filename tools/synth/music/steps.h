#pragma once
// The text form of every sequence in a track: whitespace-separated steps "symbol:beats".
//   melody  "E5:1.5 D5:0.5 C5:2 | r:1 G4 A4 B4"
//   chords  "Am7 Fmaj7 C:2 G:2"
// A step without ":beats" lasts as long as the one before it, or, for chords, one bar.
// "|" marks a bar line and is checked: the steps before it must fill whole bars.
#include <string>
#include <string_view>
#include <vector>

namespace synth {

struct Step {
    std::string symbol;
    double beats = 0;
};

enum class Unmarked {
    CarryOn,  // as long as the step before; `firstBeats` for the first
    OneBar,
};

// Throws std::invalid_argument on a malformed length or a bar line in the middle of a bar.
std::vector<Step> parseSteps(std::string_view text, int beatsPerBar, Unmarked unmarked,
                             double firstBeats = 1);

double totalBeats(const std::vector<Step>& steps);

}  // namespace synth
