#pragma once
// A room: eight feedback delay lines mixed into each other, damped as they ring.
#include "dsp/audio.h"

namespace synth {

struct Room {
    double seconds = 2.0;    // time for the tail to fall by 60 dB
    double size = 1.0;       // scales the delay lengths: small rooms sound denser
    double damping = 6000;   // Hz; the tail gets darker above this
    double predelay = 0.02;  // s before the first reflections
};

// Returns the reverberated signal only (no dry part), as long as `in`. With `loop`, the input
// is taken as one turn of an endless loop, so the tail of its end rings on into its start.
Stereo reverberate(const Stereo& in, const Room& room, bool loop);

}  // namespace synth
