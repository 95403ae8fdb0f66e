/*
 * Builds one percussion hit by layering swept tones, noise bursts and short rings into a mono
 * buffer, then scaling it by velocity. The noise comes from the caller's generator, so successive
 * hits of a noisy drum differ and their sound depends on the order of calls.
 */
#include "music/drums.h"

#include "dsp/shapes.h"

namespace synth {

Mono hitDrum(Drum drum, float velocity, Rng& rng) {
    Mono out;
    switch (drum) {
        case Drum::Kick:
            addAt(out, sweptTone(140, 48, 0.03, 0.16), 0, 1.0f);
            addAt(out, noiseBurst(rng, 0.0005, 0.004, 800, 4000), 0, 0.15f);
            break;
        case Drum::Snare:
            addAt(out, sweptTone(260, 185, 0.02, 0.06), 0, 0.5f);
            addAt(out, noiseBurst(rng, 0.001, 0.07, 1200, 9000), 0, 0.7f);
            break;
        case Drum::Clap:
            // Several hands a few milliseconds apart, the last one ringing in the room.
            for (int k = 0; k < 3; ++k) {
                // The bursts start at 0, 11 and 22 ms; only the third gets 0.06 instead of 0.006.
                const bool last = k == 2;
                addAt(out, noiseBurst(rng, 0.0005, last ? 0.06 : 0.006, 900, 3500), 0.011 * k,
                      0.8f);
            }
            break;
        case Drum::Hat:
            addAt(out, noiseBurst(rng, 0.0005, 0.025, 7000, 16000), 0, 0.6f);
            break;
        case Drum::Shaker:
            addAt(out, noiseBurst(rng, 0.012, 0.03, 4500, 11000), 0, 0.5f);
            break;
        case Drum::Brush:
            addAt(out, noiseBurst(rng, 0.03, 0.08, 1500, 7000), 0, 0.6f);
            break;
        case Drum::Rim:
            addAt(out, ring(1700, 0.012), 0, 0.5f);
            addAt(out, ring(810, 0.02), 0, 0.5f);
            break;
        case Drum::Tom:
            addAt(out, sweptTone(110, 82, 0.08, 0.35), 0, 1.0f);
            addAt(out, noiseBurst(rng, 0.001, 0.02, 200, 1500), 0, 0.15f);
            break;
    }
    // Scaling after the layers are summed keeps their balance the same at every velocity.
    for (float& s : out) s *= velocity;
    return out;
}

}  // namespace synth
