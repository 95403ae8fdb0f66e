/*
 * Builds percussive sounds sample by sample, with pitch, level and filter state carried from one
 * sample to the next. Each buffer is sized up front at nine decay times, plus the attack for
 * noise. addAt and saturate work in place on buffers made this way.
 */
#include "dsp/shapes.h"

#include <algorithm>
#include <cmath>

#include "dsp/envelope.h"
#include "dsp/filter.h"
#include "dsp/oscillator.h"

namespace synth {

namespace {

constexpr double kDecaysToSilence = 9;  // e^-9 is about -78 dB

}  // namespace

Mono sweptTone(double fromHz, double toHz, double glide, double decay) {
    Mono out(toFrames(decay * kDecaysToSilence));
    double phase = 0;
    const double glideCoef = decayCoefficient(glide);
    const double ampCoef = decayCoefficient(decay);
    // The offset above the final pitch shrinks by a fixed factor: from 200 to 50 Hz it starts at
    // 150 and is about 55 after one glide time.
    double offset = fromHz - toHz, amp = 1;
    for (float& s : out) {
        s = static_cast<float>(amp) * sine(phase);
        phase += (toHz + offset) / kSampleRate;
        offset *= glideCoef;
        amp *= ampCoef;
    }
    return out;
}

Mono noiseBurst(Rng& rng, double attack, double decay, double lowHz, double highHz) {
    Mono out(toFrames(attack + decay * kDecaysToSilence));
    // A low-pass at highHz followed by a high-pass at lowHz leaves the band between them.
    Svf low(highHz, 0.7), high(lowHz, 0.7);
    const std::size_t attackFrames = std::max<std::size_t>(1, toFrames(attack));
    const double coef = decayCoefficient(decay);
    double amp = 1;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float rise = i < attackFrames ? static_cast<float>(i) / attackFrames : 1.0f;
        // The fall waits until the rise is over, so the burst reaches its full level first.
        if (i >= attackFrames) amp *= coef;
        out[i] = high.process(low.process(rng.bipolar()).low).high * rise * static_cast<float>(amp);
    }
    return out;
}

// With equal pitches the offset is 0, so the glide time of 1 has no effect.
Mono ring(double hz, double decay) { return sweptTone(hz, hz, 1, decay); }

void addAt(Mono& to, const Mono& from, double seconds, float gain) {
    const std::size_t start = toFrames(seconds);
    if (to.size() < start + from.size()) to.resize(start + from.size());
    for (std::size_t i = 0; i < from.size(); ++i) to[start + i] += from[i] * gain;
}

void saturate(Mono& s, float drive) {
    // Dividing by tanh(drive) keeps a sample of 1 at 1 while quieter ones are lifted; drive must
    // not be 0.
    const float norm = 1 / std::tanh(drive);
    for (float& x : s) x = std::tanh(x * drive) * norm;
}

}  // namespace synth
