#pragma once
// Note and chord names as musicians write them: "C#4", "Bb3", "Am7", "D/F#".
#include <string_view>
#include <vector>

namespace synth {

// MIDI numbering: "C4" is 60 and "A4" (440 Hz) is 69. Throws std::invalid_argument.
int noteNumber(std::string_view name);
double frequency(double midiNote);

struct Chord {
    int root = 0;                // pitch class, 0 = C
    int bass = 0;                // pitch class of the lowest note; the root unless "/X"
    std::vector<int> intervals;  // semitones above the root, root first
};

// Root, optional quality (m, 7, maj7, m7, sus2, sus4, 7sus4, add9, 6, m6, dim, m7b5, 9),
// optional "/bass". Throws std::invalid_argument.
Chord parseChord(std::string_view name);

// The chord's notes, each put in [low, low + 12), lowest first: close voicings that move
// little from chord to chord.
std::vector<int> voiceChord(const Chord& chord, int low);

// The lowest note of pitch class `pitchClass` at or above `low`.
int placeAbove(int pitchClass, int low);

}  // namespace synth
