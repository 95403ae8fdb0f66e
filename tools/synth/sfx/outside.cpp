// Sounds of places: a crowd talking, a car, the rain.
#include <algorithm>
#include <array>
#include <cmath>

#include "dsp/envelope.h"
#include "dsp/filter.h"
#include "dsp/oscillator.h"
#include "dsp/shapes.h"
#include "effects/level.h"
#include "sfx/sfx.h"
#include "sfx/staging.h"

namespace synth {
namespace {

struct Vowel {
    double f1, f2, f3;
};
constexpr std::array<Vowel, 5> kVowels = {{
    {800, 1200, 2500},
    {500, 1800, 2500},
    {300, 2200, 2900},
    {500, 900, 2400},
    {350, 800, 2300},
}};

// One distant talker: a buzzing voice through gliding vowel formants, in syllables and
// pauses. No words come through: the formants wander at random.
Mono talker(Rng& rng, double seconds) {
    const bool high = rng.uniform() < 0.5;
    const double pitch = high ? rng.range(180, 240) : rng.range(95, 140);
    const double formantScale = high ? 1.15 : 1.0;
    Mono out(toFrames(seconds));
    Phase voice(pitch, rng.uniform());
    Svf f1, f2, f3;
    // Every talker starts from the first vowel and glides away from it.
    Vowel now = kVowels[0], target = kVowels[rng.next() % kVowels.size()];
    // An end time of 0 makes the first frame choose a syllable, so loudness and pitch are set
    // before they are used.
    double syllableEnd = 0, level = 0, loudness = 0;
    bool inPause = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (t >= syllableEnd) {
            // About 18% of the turns are pauses. They also pick a vowel, so the formants keep
            // moving while the voice is silent.
            inPause = rng.uniform() < 0.18;
            syllableEnd = t + (inPause ? rng.range(0.15, 0.5) : rng.range(0.12, 0.26));
            target = kVowels[rng.next() % kVowels.size()];
            loudness = inPause ? 0 : rng.range(0.5, 1.0);
            voice.setFrequency(pitch * rng.range(0.9, 1.15));
        }
        // Each block closes 8% of the gap to the target vowel: from 800 towards 300, f1 goes to
        // 760, then 723.2. Frame 0 counts too, which tunes the filters before their first sample.
        if (i % 64 == 0) {
            now.f1 += (target.f1 - now.f1) * 0.08;
            now.f2 += (target.f2 - now.f2) * 0.08;
            now.f3 += (target.f3 - now.f3) * 0.08;
            f1.set(now.f1 * formantScale, 6);
            f2.set(now.f2 * formantScale, 8);
            f3.set(now.f3 * formantScale, 10);
        }
        // Follows the loudness with a time constant of about 500 frames, so syllables swell and
        // fade instead of clicking on and off.
        level += (loudness - level) * 0.002;
        const float source = saw(voice.advance(), voice.step()) + 0.1f * rng.bipolar();
        const float shaped = f1.process(source).band + 0.6f * f2.process(source).band +
                             0.25f * f3.process(source).band;
        out[i] = shaped * static_cast<float>(level);
    }
    return out;
}

}  // namespace

Stereo crowdMurmur() {
    Rng rng(7);
    const double seconds = 3.0;
    Stereo s(toFrames(seconds));
    for (int k = 0; k < 16; ++k) {
        Mono voice = talker(rng, seconds);
        // Farther voices are quieter and duller.
        const double distance = rng.range(1, 3);
        // Distance sets both cutoff and gain: at 2, a 1600 Hz low-pass and half the level.
        OnePole dull(3200 / distance);
        for (float& x : voice) x = dull.lowpass(x);
        addPanned(s, voice, 0, static_cast<float>(1 / distance), rng.bipolar() * 0.9f, false);
    }
    // The reverb is rendered from the dry mix before it is added back, so it does not feed on
    // itself.
    mixInto(s, reverberate(s, kBigHall.room, false), 0.5f);
    fadeEdges(s, 0.35, 0.5);
    finish(s, -5);
    return s;
}

Stereo carEngine() {
    // A four-cylinder engine idling, revving up and settling: one pop per firing, twice per
    // turn of the crank, through the exhaust's resonance.
    Rng rng(9);
    const double seconds = 3.0;
    Mono dry(toFrames(seconds));
    // The pieces meet without a jump: the rev reaches 850 + 2300 = 3150 at 1.5 s, where the
    // settling curve starts at 1500 + 1650 = 3150.
    auto rpmAt = [](double t) {
        if (t < 0.6) return 850.0;
        if (t < 1.5) return 850 + 2300 * std::sin((t - 0.6) / 0.9 * kPi / 2);
        return 1500 + 1650 * std::exp(-(t - 1.5) / 0.35);
    };
    double phase = 0, crank = 0, pop = 1;
    Svf pipe(180, 2.5);
    OnePole body(900);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double rpm = rpmAt(t);
        const double firing = rpm / 60 * 2;
        // Phase is accumulated rather than computed from `t`, so a change of speed bends the pop
        // rate smoothly. At 850 rpm there are about 28.3 firings a second.
        phase += firing / kSampleRate;
        crank += rpm / 60 / kSampleRate;
        if (phase >= 1) {
            // Subtracting 1 instead of resetting to 0 keeps the overshoot, so the firing rate
            // stays exact.
            phase -= 1;
            pop = rng.range(0.75, 1.0);  // no two combustions are quite alike
        }
        // The resonance climbs with engine speed, from 196.5 Hz at 850 rpm to 403.5 Hz at 3150.
        if (i % 64 == 0) pipe.set(120 + rpm * 0.09, 2.5);
        // Decay is measured in firing phase, not seconds, so pops shorten as the engine speeds up
        // and have nearly died out (exp(-7), about 0.001) by the next one.
        const double shape = std::exp(-phase * 7) * pop;
        const float excite = static_cast<float>(shape * (1 + 0.3 * rng.bipolar())) +
                             0.15f * sine(crank) + 0.05f * rng.bipolar();
        dry[i] = body.lowpass(pipe.process(excite).low + 0.3f * excite);
    }
    saturate(dry, 1.8f);
    // The pops all push the same way, which leaves an offset; this removes it before the peak is
    // set.
    DcBlocker dc;
    for (float& x : dry) x = dc.process(x);
    Stereo s = stage(dry, 0.1f, kOutdoors, seconds);
    fadeEdges(s, 0.15, 0.6);
    finish(s, -3);
    return s;
}

Stereo rain() {
    // A wash of small noise, left and right apart, with single drops landing near by.
    Rng rng(10);
    const double seconds = 3.0;
    Stereo s(toFrames(seconds));
    // Separate filters and separate noise for each ear keep the sides unrelated, which makes the
    // rain wide; only the gust is shared.
    Svf lowLeft(5500, 0.6), lowRight(5500, 0.6);
    OnePole cutLeft(350), cutRight(350);
    Phase swell(0.3, 0);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const float gust = 0.85f + 0.15f * sine(swell.advance());
        s.left[i] = cutLeft.highpass(lowLeft.process(rng.bipolar()).low) * 0.3f * gust;
        s.right[i] = cutRight.highpass(lowRight.process(rng.bipolar()).low) * 0.3f * gust;
    }
    for (int k = 0; k < 500; ++k) {
        // Drops start at least 0.05 s before the end, leaving them room to sound.
        const double at = rng.range(0, seconds - 0.05);
        const float level = static_cast<float>(rng.range(0.05, 0.3));
        Mono drop = rng.uniform() < 0.6
                        ? noiseBurst(rng, 0.0003, 0.002, 2500, 12000)
                        : sweptTone(rng.range(1800, 3200), rng.range(3500, 5000), 0.004, 0.006);
        addPanned(s, drop, static_cast<long>(toFrames(at)), level, rng.bipolar(), false);
    }
    // Long fades come before finish(), so the peak is measured on the faded sound.
    fadeEdges(s, 0.4, 0.7);
    finish(s, -3.5);
    return s;
}

}  // namespace synth
