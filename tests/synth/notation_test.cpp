// The text a composer writes: note names, chord names and timed steps.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "music/arranger.h"
#include "music/pitch.h"
#include "music/steps.h"

namespace synth {
namespace {

TEST(Notation, NoteNamesGiveMidiNumbers) {
    // C-1 is 0 and each octave adds 12, so C4 is 12 * 5 = 60. The octave belongs to the letter and
    // the sharp or flat is applied afterwards: Cb4 is 60 - 1 = 59, and B#3 is 59 + 1 = 60.
    const std::pair<const char*, int> cases[] = {
        {"C4", 60},  {"A4", 69}, {"C#4", 61}, {"Bb3", 58}, {"Cb4", 59},
        {"B#3", 60}, {"C-1", 0}, {"G9", 127}, {"F#5", 78},
    };
    for (auto [name, midi] : cases) EXPECT_EQ(noteNumber(name), midi) << name;
    EXPECT_NEAR(frequency(69), 440.0, 1e-9);
    // Middle C lies nine semitones below A4: 440 * 2^(-9/12) is about 261.6256.
    EXPECT_NEAR(frequency(60), 261.6256, 1e-3);
}

TEST(Notation, ChordNamesGiveRootQualityAndBass) {
    // Root and bass count semitones up from C, so A is 9, D is 2 and F# is 6; the intervals count
    // from the root. Without a slash the bass is the root.
    const Chord am7 = parseChord("Am7");
    EXPECT_EQ(am7.root, 9);
    EXPECT_EQ(am7.bass, 9);
    EXPECT_EQ(am7.intervals, (std::vector<int>{0, 3, 7, 10}));

    const Chord slash = parseChord("D/F#");
    EXPECT_EQ(slash.root, 2);
    EXPECT_EQ(slash.bass, 6);

    // Voiced within the octave above the given note, lowest first.
    EXPECT_EQ(voiceChord(parseChord("Cmaj7"), 55), (std::vector<int>{55, 59, 60, 64}));
}

TEST(Notation, StepsCarryTheirLengthAndChordsDefaultToABar) {
    // A step without a length takes the one before it, so C5 lasts 0.5 like D5 and G4 lasts 2 like
    // the rest. Each bar then adds up to 4: 1.5 + 0.5 + 0.5 + 1.5, and 2 + 2.
    const auto melody = parseSteps("E5:1.5 D5:0.5 C5 B4:1.5 | r:2 G4", 4, Unmarked::CarryOn);
    ASSERT_EQ(melody.size(), 6u);
    EXPECT_EQ(melody[2].symbol, "C5");
    EXPECT_DOUBLE_EQ(melody[2].beats, 0.5);
    EXPECT_DOUBLE_EQ(melody[5].beats, 2);
    EXPECT_DOUBLE_EQ(totalBeats(melody), 8);

    // Here an unmarked step fills a bar of 3 beats whatever came before it: 2 + 2 + 3 + 3 = 10.
    const auto chords = parseSteps("Am:2 E:2 F C", 3, Unmarked::OneBar);
    EXPECT_DOUBLE_EQ(chords[2].beats, 3);
    EXPECT_DOUBLE_EQ(totalBeats(chords), 10);
}

TEST(Notation, MistakesAreReportedNotPlayed) {
    for (const char* bad : {"H4", "C", "E#x", "c4"}) {
        EXPECT_THROW(noteNumber(bad), std::invalid_argument) << bad;
    }
    for (const char* bad : {"Cmaj13", "Xm", "D/Q"}) {
        EXPECT_THROW(parseChord(bad), std::invalid_argument) << bad;
    }
    // The beats add up to 4, yet the bar line comes after 3, so a correct total does not excuse a
    // misplaced bar line.
    EXPECT_THROW(parseSteps("C4:3 | D4:1", 4, Unmarked::CarryOn), std::invalid_argument);
    EXPECT_THROW(parseSteps("C4:x", 4, Unmarked::CarryOn), std::invalid_argument);
    EXPECT_THROW(parseSteps("C4:0", 4, Unmarked::CarryOn), std::invalid_argument);

    Track track;
    track.form = {{{"C G", "E5:4 D5:2"}, kLead}};  // the melody stops half a bar early
    EXPECT_THROW(arrange(track), std::invalid_argument);
}

}  // namespace
}  // namespace synth
