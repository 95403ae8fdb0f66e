/*
 * Expands a track's step text into timed, panned notes. arrange prepares one lane per instrument
 * and drum line, then walks the form, handing each stretch to a Builder with the beat where it
 * starts. The Builder checks the text, plays the patterns over each chord, adds melody and drums,
 * and writes into the shared lanes. Positions stay in beats until a note is stored, when the clock
 * turns them into seconds.
 */
#include "music/arranger.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "dsp/random.h"
#include "music/pitch.h"
#include "music/steps.h"

namespace synth {
namespace {

// Working lanes filled by the Builder. `drums` must hold one lane per entry of track.drums, in the
// same order, since addDrums uses one index for both.
struct Lanes {
    Lane pad, arp, comp, bass, lead, twin;
    std::vector<Lane> drums;
};

// Maps a position in beats to seconds, pushing off-beat eighths later when the track swings.
class Clock {
public:
    Clock(double bpm, double swing) : beat_(60.0 / bpm), swing_(swing) {}
    // Stretches the first half of the beat and squeezes the second, so whole beats do not move.
    // With swing 1 the midpoint is 0.5 + 1/6 = 0.667: beat 2.5 lands at 2.667, which at 60 bpm is
    // 2.667 s.
    double seconds(double beats) const {
        const double whole = std::floor(beats + 1e-9);
        const double within = beats - whole;
        const double mid = 0.5 + swing_ / 6;
        const double bent =
            within < 0.5 ? within * mid / 0.5 : mid + (within - 0.5) * (1 - mid) / 0.5;
        return (whole + bent) * beat_;
    }
    double length(double beats) const { return beats * beat_; }

private:
    double beat_;
    double swing_;
};

// Keeps references to the track and the lanes, so both must outlive it.
class Builder {
public:
    Builder(const Track& track, Lanes& lanes)
        : track_(track), lanes_(lanes), clock_(track.bpm, track.swing), rng_(track.seed) {
        const int bar = track.beatsPerBar;
        arp_ = parseSteps(track.arpSteps, bar, Unmarked::CarryOn, 0.5);
        comp_ = parseSteps(track.compSteps, bar, Unmarked::CarryOn);
        bass_ = parseSteps(track.bassSteps, bar, Unmarked::OneBar);
        // Digits only, because addChord passes these symbols to std::stoi.
        for (const Step& s : arp_) {
            if (s.symbol.find_first_not_of("0123456789") != std::string::npos) {
                throw std::invalid_argument("arpeggio steps are chord-tone numbers: " +
                                            track.arpSteps);
            }
        }
        requireSymbols(comp_, {"x", "-"}, track.compSteps);
        requireSymbols(bass_, {"1", "3", "5", "8", "-"}, track.bassSteps);
    }

    // Adds one stretch of the form starting at `at` beats; returns its length in beats.
    double addStretch(const Stretch& stretch, double at) {
        const int bar = track_.beatsPerBar;
        const auto chords = parseSteps(stretch.section.chords, bar, Unmarked::OneBar);
        const auto melody = parseSteps(stretch.section.melody, bar, Unmarked::CarryOn);
        const double length = totalBeats(chords);
        // Whole bars keep the start of every stretch on a bar line, which the downbeat test in
        // addMelody and the bar-by-bar drum patterns rely on. The tolerance absorbs rounding in
        // summed lengths.
        if (std::abs(length / bar - std::round(length / bar)) > 1e-6) {
            throw std::invalid_argument("chords do not fill whole bars: " + stretch.section.chords);
        }
        if (!melody.empty() && std::abs(totalBeats(melody) - length) > 1e-6) {
            throw std::invalid_argument("melody of " + std::to_string(totalBeats(melody)) +
                                        " beats over " + std::to_string(length) +
                                        " beats of chords: " + stretch.section.melody);
        }
        double t = at;
        for (const Step& step : chords) {
            addChord(parseChord(step.symbol), t, step.beats, stretch.layers);
            t += step.beats;
        }
        if (stretch.layers & (kLead | kTwin)) addMelody(melody, at, stretch.layers);
        if (stretch.layers & (kDrums | kLight)) addDrums(at, length, stretch.layers);
        return length;
    }

private:
    static void requireSymbols(const std::vector<Step>& steps,
                               std::initializer_list<std::string_view> allowed,
                               const std::string& text) {
        for (const Step& s : steps) {
            if (std::find(allowed.begin(), allowed.end(), s.symbol) == allowed.end()) {
                throw std::invalid_argument("unknown step '" + s.symbol + "' in: " + text);
            }
        }
    }

    // Adds small variations: up to 5 ms either way in time when `loose`, and 93 to 100 percent of
    // the given velocity. All notes draw from one generator, two draws for a loose note and one
    // otherwise, so an added or reordered call changes the notes after it.
    void note(Lane& lane, double beat, double heldBeats, double midi, float velocity, float pan,
              bool loose = true) {
        NoteEvent e;
        e.start = clock_.seconds(beat) + (loose ? rng_.range(-0.005, 0.005) : 0);
        e.seconds = clock_.length(heldBeats);
        e.midi = midi;
        e.velocity = static_cast<float>(velocity * rng_.range(0.93, 1.0));
        e.pan = pan;
        lane.notes.push_back(e);
    }

    // Spreads chord notes evenly from pan - spread to pan + spread: three notes with pan 0 and
    // spread 0.5 get -0.5, 0 and 0.5. A single note stays at pan, which also avoids dividing by
    // zero.
    static float fan(const Sound& s, std::size_t index, std::size_t count) {
        if (count < 2) return s.pan;
        return s.pan + s.spread * (-1 + 2.0f * static_cast<float>(index) / (count - 1));
    }

    void addChord(const Chord& chord, double at, double beats, unsigned layers) {
        if (layers & kPad) {
            const auto tones = voiceChord(chord, track_.padLow);
            for (std::size_t k = 0; k < tones.size(); ++k) {
                note(lanes_.pad, at, beats, tones[k], 0.8f, fan(track_.pad, k, tones.size()),
                     false);
            }
        }
        if (layers & kArp) {
            const auto tones = voiceChord(chord, track_.arpLow);
            int index = 0;
            forPattern(arp_, at, beats, [&](const Step& step, double t) {
                const int i = std::stoi(step.symbol);
                const int n = static_cast<int>(tones.size());
                // Indices past the chord's top note climb by octaves. For a C triad voiced as 60,
                // 64, 67, step 4 gives i % n = 1 and i / n = 1, so 64 + 12 = 76.
                const int midi = tones[i % n] + 12 * (i / n);
                const float accent = index % 2 == 0 ? 0.8f : 0.65f;
                const float pan = track_.arp.pan + (index++ % 2 ? 1 : -1) * track_.arp.spread;
                note(lanes_.arp, t, step.beats * 2, midi, accent, pan);
            });
        }
        if (layers & kComp) {
            const auto tones = voiceChord(chord, track_.compLow);
            forPattern(comp_, at, beats, [&](const Step& step, double t) {
                if (step.symbol != "x") return;
                for (std::size_t k = 0; k < tones.size(); ++k) {
                    note(lanes_.comp, t, step.beats * 0.9, tones[k], 0.7f,
                         fan(track_.comp, k, tones.size()));
                }
            });
        }
        if (layers & kBass) {
            const int root = placeAbove(chord.bass, track_.bassLow);
            forPattern(bass_, at, beats, [&](const Step& step, double t) {
                int midi = root;
                if (step.symbol == "-") return;
                // The fifth and third are counted from the chord's root, then placed at or above
                // the bass note. For D/F# with bassLow 36, `root` is 42 and the fifth, A, is 45.
                if (step.symbol == "5") midi = placeAbove(chord.root + 7, root);
                if (step.symbol == "8") midi = root + 12;
                // Every quality parseChord accepts has at least three intervals, so index 1
                // exists; in a sus chord it is the second or fourth.
                if (step.symbol == "3") midi = placeAbove(chord.root + chord.intervals[1], root);
                note(lanes_.bass, t, step.beats * 0.92, midi, 0.85f, track_.bass.pan);
            });
        }
    }

    // Loops the pattern from its first step until the chord's beats are used up, cutting the last
    // step to fit. Steps of 1.5 over a 4-beat chord start at 0, 1.5 and 3, the last shortened to
    // 1.
    template <class Play>
    void forPattern(const std::vector<Step>& pattern, double at, double beats, Play play) {
        if (pattern.empty()) return;
        double t = at;
        // The margin stops rounding in t from adding one more, almost empty step.
        for (std::size_t i = 0; t < at + beats - 1e-9; ++i) {
            Step step = pattern[i % pattern.size()];
            step.beats = std::min(step.beats, at + beats - t);
            play(step, t);
            t += step.beats;
        }
    }

    void addMelody(const std::vector<Step>& melody, double at, unsigned layers) {
        double t = at;
        for (const Step& step : melody) {
            if (step.symbol != "r") {
                const int midi = noteNumber(step.symbol);
                const bool downbeat = std::fmod(t, track_.beatsPerBar) < 1e-6;
                const float velocity = downbeat ? 0.9f : 0.8f;
                if (layers & kLead) {
                    note(lanes_.lead, t, step.beats, midi, velocity, track_.lead.pan);
                }
                if (layers & kTwin) {
                    note(lanes_.twin, t, step.beats, midi + track_.twinShift, velocity,
                         track_.twin.pan);
                }
            }
            t += step.beats;
        }
    }

    void addDrums(double at, double beats, unsigned layers) {
        const int stepsPerBar = track_.beatsPerBar * 4;
        for (std::size_t d = 0; d < track_.drums.size(); ++d) {
            const DrumLine& line = track_.drums[d];
            // kDrums plays every line, kLight alone only the light ones. Skipping empty hits also
            // keeps the modulo below from dividing by zero.
            if (line.hits.empty() || (!(layers & kDrums) && !line.light)) continue;
            const int steps = static_cast<int>(std::lround(beats * 4));
            for (int s = 0; s < steps; ++s) {
                // The pattern restarts at each bar line: with 16 steps a bar, six characters play
                // as 6, 6 and 4 before starting over.
                const char c = line.hits[(s % stepsPerBar) % line.hits.size()];
                if (c == '.') continue;
                if (c != 'x' && c != 'o') {
                    throw std::invalid_argument("drum hits may be x, o or .: " + line.hits);
                }
                note(lanes_.drums[d], at + s * 0.25, 0.25, 0, c == 'x' ? 1.0f : 0.55f, line.pan);
            }
        }
    }

    const Track& track_;
    Lanes& lanes_;
    Clock clock_;
    Rng rng_;
    std::vector<Step> arp_, comp_, bass_;
};

}  // namespace

Arrangement arrange(const Track& track) {
    Lanes lanes;
    const std::pair<Lane*, const Sound*> tuned[] = {
        {&lanes.pad, &track.pad},   {&lanes.arp, &track.arp},   {&lanes.comp, &track.comp},
        {&lanes.bass, &track.bass}, {&lanes.lead, &track.lead}, {&lanes.twin, &track.twin},
    };
    for (auto [lane, sound] : tuned) {
        lane->instrument = sound->voice;
        lane->mix = *sound;
    }
    for (const DrumLine& line : track.drums) {
        Lane lane;
        lane.instrument = line.drum;
        lane.mix.gain = line.gain;
        lane.mix.pan = line.pan;
        lane.mix.reverb = track.drumReverb;
        lanes.drums.push_back(lane);
    }

    Builder builder(track, lanes);
    double beats = 0;
    for (const Stretch& stretch : track.form) beats += builder.addStretch(stretch, beats);

    Arrangement out;
    // Swing needs no correction here, as the form ends on a whole beat: 32 beats at 90 bpm last
    // 21.33 s.
    out.seconds = beats * 60.0 / track.bpm;
    for (auto [lane, sound] : tuned) {
        // Silent lanes are dropped. The order kept here matters, since renderTrack seeds each lane
        // by its place in the list.
        if (!lane->notes.empty()) out.lanes.push_back(std::move(*lane));
    }
    for (Lane& lane : lanes.drums) {
        if (!lane.notes.empty()) out.lanes.push_back(std::move(lane));
    }
    return out;
}

}  // namespace synth
