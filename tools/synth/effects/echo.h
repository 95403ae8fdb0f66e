#pragma once
// A stereo echo whose repeats bounce between the left and right sides, each a little darker.
#include "dsp/audio.h"

namespace synth {

struct Echo {
    double seconds = 0.4;
    float feedback = 0.35;
    double tone = 3500;  // Hz; repeats lose what is above this
};

// Returns the repeats only. With `loop`, as for the room: the end's repeats land in the start.
Stereo echo(const Stereo& in, const Echo& settings, bool loop);

}  // namespace synth
