// Instruments that hold their tone for as long as the note lasts.
#include <algorithm>
#include <array>
#include <cmath>

#include "dsp/envelope.h"
#include "dsp/filter.h"
#include "dsp/oscillator.h"
#include "music/voices/voice_kinds.h"

namespace synth::voices {
namespace {

constexpr int kControlBlock = 64;  // filters and vibrato move once per block

double semitones(double hz, double amount) { return hz * std::pow(2.0, amount / 12); }

// Vibrato that fades in, as players add it once a note has settled.
class Vibrato {
public:
    // factor() advances the oscillator once per 64-frame block, so the rate goes in multiplied by
    // the block length: 5 Hz is set as 320. Asking for a factor on each frame would run the
    // vibrato 64 times too fast.
    Vibrato(double rate, double depthSemitones, double delay, Rng& rng)
        : lfo_(rate * kControlBlock, rng.uniform()), depth_(depthSemitones), delay_(delay) {}
    // Frequency factor for the block starting at `t` seconds; asked once per block.
    double factor(double t) {
        // No vibrato until `delay_`, then a 0.4-second rise to full depth: with a delay of 0.3,
        // half depth at 0.5 s and full from 0.7 s.
        const double ramp = std::clamp((t - delay_) / 0.4, 0.0, 1.0);
        return std::pow(2.0, depth_ * ramp * sine(lfo_.advance()) / 12);
    }

private:
    Phase lfo_;
    double depth_;
    double delay_;
};

// Averages N saws, filters them and applies the envelope, whose length, not `seconds`, sizes the
// result. Callers name N themselves because a braced detune list gives the compiler nothing to
// deduce it from.
template <int N>
Mono detunedSaws(double hz, double seconds, float velocity, Rng& rng,
                 const std::array<double, N>& detune, const Adsr& shape, double cutoffBase,
                 double cutoffPerHz, double vibratoDepth) {
    Envelope env(shape, seconds);
    Mono out(env.lengthFrames());
    std::array<Phase, N> osc;
    std::array<double, N> base{};
    for (int k = 0; k < N; ++k) {
        base[k] = semitones(hz, detune[k]);
        osc[k] = Phase(base[k], rng.uniform());
    }
    Vibrato vibrato(4.8 + rng.uniform() * 0.8, vibratoDepth, 0.3, rng);
    // Advanced once per block, so its rate is scaled up by the block length.
    Phase sweep((0.11 + rng.uniform() * 0.08) * kControlBlock, rng.uniform());
    Svf filter;
    OnePole thin(120);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // True at frame 0 as well, so the filter and the oscillators are set before the first
        // sample is made.
        if (i % kControlBlock == 0) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double vib = vibrato.factor(t);
            // Scales the stored base, not the current frequency, so the vibrato cannot accumulate
            // into drift.
            for (int k = 0; k < N; ++k) osc[k].setFrequency(base[k] * vib);
            const double open = 1 + 0.2 * sine(sweep.advance());
            // The cutoff follows the note and swings 20% either way: warmPad at 440 Hz centres on
            // 500 + 1.6 * 440 = 1204 Hz and moves between about 963 and 1445.
            filter.set((cutoffBase + cutoffPerHz * hz) * open, 0.6);
        }
        float s = 0;
        for (auto& o : osc) s += saw(o.advance(), o.step());
        s = thin.highpass(filter.process(s / N).low);
        out[i] = s * env.next() * velocity;
    }
    return out;
}

}  // namespace

Mono warmPad(double hz, double seconds, float velocity, Rng& rng) {
    return detunedSaws<3>(hz, seconds, velocity * 0.5f, rng, {-0.09, 0.0, 0.08},
                          {0.9, 1.5, 0.8, 1.8}, 500, 1.6, 0.0);
}

Mono stringPad(double hz, double seconds, float velocity, Rng& rng) {
    return detunedSaws<3>(hz, seconds, velocity * 0.45f, rng, {-0.12, 0.02, 0.11},
                          {0.45, 0.6, 0.85, 1.1}, 1400, 2.5, 0.12);
}

Mono violin(double hz, double seconds, float velocity, Rng& rng) {
    return detunedSaws<2>(hz, seconds, velocity * 0.55f, rng, {-0.04, 0.04}, {0.14, 0.3, 0.9, 0.35},
                          1500, 2.2, 0.3);
}

Mono flute(double hz, double seconds, float velocity, Rng& rng) {
    Envelope env({0.07, 0.3, 0.85, 0.2}, seconds);
    Mono out(env.lengthFrames());
    Phase tone(hz, 0);
    Vibrato vibrato(5.0 + rng.uniform() * 0.4, 0.18, 0.25, rng);
    Svf breathBand(hz * 2, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (i % kControlBlock == 0) tone.setFrequency(hz * vibrato.factor(t));
        const double p = tone.advance();
        // The harmonics are multiples of one phase, so they stay locked to the fundamental through
        // the vibrato.
        const float body = sine(p) + 0.22f * sine(2 * p) + 0.06f * sine(3 * p);
        // A puff of air at the start, a little breath throughout.
        const float chiff = t < 0.06 ? static_cast<float>(1 - t / 0.06) : 0;
        // The breath's weight falls from 1.45 at the onset to 0.25 at 0.06 s; at 0.03 s it is 0.25
        // + 1.2 * 0.5 = 0.85.
        const float breath = breathBand.process(rng.bipolar()).band * (0.25f + 1.2f * chiff);
        out[i] = (body + breath) * env.next() * velocity * 0.4f;
    }
    return out;
}

Mono bass(double hz, double seconds, float velocity, Rng& rng) {
    Envelope env({0.006, 0.7, 0.55, 0.12}, seconds);
    Mono out(env.lengthFrames());
    Phase tone(hz, rng.uniform());
    // The saw's edge is cut in proportion to the note: 55 Hz gives a 420 Hz cutoff.
    OnePole edgeFilter(hz * 4 + 200);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double p = tone.advance();
        const float edge = edgeFilter.lowpass(saw(p, tone.step()));
        const float body = sine(p) + 0.2f * sine(2 * p) + 0.35f * edge;
        out[i] = body * env.next() * velocity * 0.6f;
    }
    return out;
}

}  // namespace synth::voices
