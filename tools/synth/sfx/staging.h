#pragma once
// What every one-shot does last: put it in a space and bring it to its level.
#include "dsp/audio.h"
#include "effects/reverb.h"

namespace synth {

struct Space {
    Room room;
    float wet = 0;  // reverb level against the dry sound
};

// Pans `dry` into stereo, adds the space's reverb and pads or cuts to `seconds`.
Stereo stage(const Mono& dry, float pan, const Space& space, double seconds);

// Short fades at both ends, then the peak set to `peakDb`.
void finish(Stereo& s, double peakDb);

// Rooms the effects happen in.
inline const Space kHallway{{0.8, 0.6, 4000, 0.008}, 0.25f};
inline const Space kLivingRoom{{0.5, 0.45, 5000, 0.005}, 0.15f};
inline const Space kBigHall{{1.8, 1.2, 5000, 0.02}, 0.35f};
inline const Space kOutdoors{{0.4, 0.8, 3000, 0.01}, 0.05f};
inline const Space kNoSpace{{}, 0};

}  // namespace synth
