#pragma once
// Plays a track's arrangement into one seamless turn of its loop.
#include "dsp/audio.h"
#include "music/track.h"

namespace synth {

// The result is exactly one loop long: notes still ringing at the end, and the room and echo
// tails, continue at the start, so playing it over and over has no seam.
Stereo renderTrack(const Track& track);

}  // namespace synth
