#pragma once
// Light percussion, one hit at a time, mono.
#include "dsp/audio.h"
#include "dsp/random.h"

namespace synth {

enum class Drum {
    Kick,  // soft round kick
    Snare,
    Clap,
    Hat,  // closed hi-hat
    Shaker,
    Brush,  // brush swept on a snare
    Rim,    // rim click / wood block
    Tom,    // low tom, or a soft timpani when let ring
};

// velocity in 0..1
Mono hitDrum(Drum drum, float velocity, Rng& rng);

}  // namespace synth
