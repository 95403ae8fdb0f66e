/*
 * Parses note and chord names and turns them into MIDI numbers and frequencies. The readers
 * consume characters from the front of a view, so each caller checks what is left; the full name
 * is passed along for error messages. Chords are kept as pitch classes and intervals, and gain a
 * register only when placeAbove or voiceChord puts them above a given low note.
 */
#include "music/pitch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace synth {
namespace {

[[noreturn]] void bad(std::string_view what, std::string_view name) {
    throw std::invalid_argument(std::string(what) + " '" + std::string(name) + "'");
}

// Reads a letter and its accidentals from the front of `text`: semitones above its octave's C,
// so "Cb" is -1 and "B#" is 12.
int readSemitones(std::string_view& text, std::string_view whole) {
    // Indexed by letter from A, while the values count from C, so A is 9 and C is 0.
    static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') bad("note name", whole);
    int semitones = kLetters[text[0] - 'A'];
    text.remove_prefix(1);
    while (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
        semitones += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    return semitones;
}

int readPitchClass(std::string_view& text, std::string_view whole) {
    // The second modulo is needed because % keeps the sign in C++: Cb gives -1, then 11.
    return (readSemitones(text, whole) % 12 + 12) % 12;
}

const std::vector<std::pair<std::string_view, std::vector<int>>>& qualities() {
    static const std::vector<std::pair<std::string_view, std::vector<int>>> table = {
        {"", {0, 4, 7}},           {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},   {"m7", {0, 3, 7, 10}},    {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},       {"7sus4", {0, 5, 7, 10}}, {"add9", {0, 4, 7, 14}},
        {"6", {0, 4, 7, 9}},       {"m6", {0, 3, 7, 9}},     {"dim", {0, 3, 6}},
        {"m7b5", {0, 3, 6, 10}},   {"9", {0, 4, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}},
    };
    return table;
}

}  // namespace

int noteNumber(std::string_view name) {
    std::string_view rest = name;
    const int semitones = readSemitones(rest, name);
    if (rest.empty()) bad("note without octave", name);
    int octave = 0;
    bool negative = false;
    if (rest[0] == '-') {
        negative = true;
        rest.remove_prefix(1);
    }
    if (rest.empty()) bad("note without octave", name);
    for (char c : rest) {
        if (c < '0' || c > '9') bad("note name", name);
        octave = octave * 10 + (c - '0');
    }
    if (negative) octave = -octave;
    // Octave -1 starts at 0, so A4 is (4 + 1) * 12 + 9 = 69. Accidentals may cross the octave: Cb4
    // is 59.
    return (octave + 1) * 12 + semitones;
}

double frequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12); }

Chord parseChord(std::string_view name) {
    std::string_view rest = name;
    Chord chord;
    chord.root = readPitchClass(rest, name);
    chord.bass = chord.root;
    std::string_view quality = rest.substr(0, rest.find('/'));
    const auto& table = qualities();
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const auto& q) { return q.first == quality; });
    if (found == table.end()) bad("chord", name);
    chord.intervals = found->second;
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
        std::string_view bass = rest.substr(slash + 1);
        chord.bass = readPitchClass(bass, name);
        // Text after the bass note is an error, so D/F#m is rejected.
        if (!bass.empty()) bad("chord", name);
    }
    return chord;
}

int placeAbove(int pitchClass, int low) {
    const int pc = ((pitchClass % 12) + 12) % 12;
    // The distance up from `low` is brought into 0 to 11: pitch class 7 above 69 is 10 semitones
    // up, at 79.
    return low + ((pc - low) % 12 + 12) % 12;
}

std::vector<int> voiceChord(const Chord& chord, int low) {
    std::vector<int> notes;
    for (int interval : chord.intervals) {
        const int note = placeAbove(chord.root + interval, low);
        if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
    }
    // Folding into one octave breaks the interval order: Cadd9 above 60 yields 60, 64, 67, 62. The
    // arranger counts and pans the notes from lowest to highest, so they are sorted.
    std::sort(notes.begin(), notes.end());
    return notes;
}

}  // namespace synth
