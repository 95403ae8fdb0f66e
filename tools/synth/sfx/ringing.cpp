// Things that ring on: glass and a chime.
#include <cmath>

#include "dsp/shapes.h"
#include "music/pitch.h"
#include "music/voices/voices.h"
#include "sfx/sfx.h"
#include "sfx/staging.h"

namespace synth {
namespace {

// A wine glass's modes; each split into two a hertz or two apart, which is the shimmer.
Mono glass(double hz, float level) {
    static constexpr double kRatios[] = {1.0, 2.61, 4.86, 7.6};
    static constexpr float kLevels[] = {1.0f, 0.5f, 0.25f, 0.12f};
    static constexpr double kDecays[] = {0.17, 0.1, 0.05, 0.03};
    Mono out;
    for (int k = 0; k < 4; ++k) {
        const double f = hz * kRatios[k];
        addAt(out, ring(f - 1.2, kDecays[k]), 0, level * kLevels[k] * 0.5f);
        addAt(out, ring(f + 1.2, kDecays[k]), 0, level * kLevels[k] * 0.5f);
    }
    return out;
}

}  // namespace

Stereo glassesClinking() {
    Rng rng(6);
    Stereo s(toFrames(1.8));
    // Two glasses meet, bounce, and touch again more lightly.
    for (auto [at, level] : {std::pair{0.01, 1.0f}, std::pair{0.14, 0.45f}}) {
        Mono tick = noiseBurst(rng, 0.0001, 0.0015, 3000, 15000);
        const auto start = static_cast<long>(toFrames(at));
        addPanned(s, glass(1480, level), start, 0.6f, -0.3f, false);
        addPanned(s, glass(1735, level * 0.9f), start, 0.6f, 0.3f, false);
        addPanned(s, tick, start, level * 0.5f, 0, false);
    }
    mixInto(s, reverberate(s, kLivingRoom.room, false), 0.2f);
    finish(s, -3);
    return s;
}

Stereo softChime() {
    // A rising spread chord on celesta, then sparkles high above it.
    Rng rng(11);
    Stereo s(toFrames(2.9));
    const char* notes[] = {"C6", "E6", "G6", "B6", "D7", "G7"};
    for (int k = 0; k < 6; ++k) {
        const Mono note = playNote(Voice::Bell, frequency(noteNumber(notes[k])), 1.8, 0.8f, rng);
        addPanned(s, note, static_cast<long>(toFrames(0.01 + k * 0.075)), 1, -0.5f + 0.2f * k,
                  false);
    }
    for (int k = 0; k < 14; ++k) {
        const double at = 0.45 + rng.range(0, 1.2);
        const Mono spark = ring(rng.range(3500, 6500), 0.05);
        addPanned(s, spark, static_cast<long>(toFrames(at)),
                  static_cast<float>(rng.range(0.04, 0.1)), rng.bipolar() * 0.8f, false);
    }
    mixInto(s, reverberate(s, kBigHall.room, false), 0.5f);
    finish(s, -3);
    return s;
}

}  // namespace synth
