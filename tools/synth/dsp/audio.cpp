/*
 * Mixes by adding to what the output buffer already holds, with no limit on the sum, so levels
 * have to be set afterwards.
 */
#include "dsp/audio.h"

#include <algorithm>
#include <cmath>

namespace synth {

void addPanned(Stereo& out, const Mono& in, long start, float gain, float pan, bool wrap) {
    const long frames = static_cast<long>(out.frames());
    if (frames == 0) return;
    // Maps pan to a quarter circle: -1 gives left only, 0 gives about 0.707 on both sides, 1 gives
    // right only. The squares of the two gains add up to 1.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4;
    const float gl = gain * static_cast<float>(std::cos(angle));
    const float gr = gain * static_cast<float>(std::sin(angle));
    // Copies in straight runs: up to the end of `out`, then (wrapping) on from its start.
    long from = 0;
    // The second modulo brings a negative start into range: with 100 frames, -30 becomes 70.
    long at = wrap ? ((start % frames) + frames) % frames : start;
    // Without wrapping, a start of -30 drops the first 30 input samples.
    if (at < 0) {
        from = -at;
        at = 0;
    }
    const long length = static_cast<long>(in.size());
    while (from < length) {
        const long run = std::min(length - from, frames - at);
        float* left = out.left.data() + at;
        float* right = out.right.data() + at;
        const float* src = in.data() + from;
        for (long i = 0; i < run; ++i) {
            left[i] += src[i] * gl;
            right[i] += src[i] * gr;
        }
        from += run;
        if (!wrap) break;
        // An input longer than `out` goes round again: 250 samples into 100 frames from 0 take
        // runs of 100, 100 and 50.
        at = 0;
    }
}

void mixInto(Stereo& out, const Stereo& in, float gain) {
    const std::size_t n = std::min(out.frames(), in.frames());
    for (std::size_t i = 0; i < n; ++i) {
        out.left[i] += in.left[i] * gain;
        out.right[i] += in.right[i] * gain;
    }
}

}  // namespace synth
