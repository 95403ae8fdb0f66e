/*
 * Gives the one-shots their common ending: room first, level last.
 */
#include "sfx/staging.h"

#include "effects/level.h"

namespace synth {

Stereo stage(const Mono& dry, float pan, const Space& space, double seconds) {
    Stereo out(toFrames(seconds));
    addPanned(out, dry, 0, 1, pan, false);
    if (space.wet > 0) mixInto(out, reverberate(out, space.room, false), space.wet);
    return out;
}

void finish(Stereo& s, double peakDb) {
    fadeEdges(s, 0.002, 0.04);
    // Comes after the fades, which could otherwise pull the peak below `peakDb`.
    setPeak(s, peakDb);
}

}  // namespace synth
