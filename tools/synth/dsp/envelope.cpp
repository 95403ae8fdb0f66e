/*
 * Turns times in seconds into frame counts and per-sample factors once per note, so that next()
 * computes no exponentials.
 */
#include "dsp/envelope.h"

#include <algorithm>
#include <cmath>

#include "dsp/audio.h"

namespace synth {

double decayCoefficient(double seconds) {
    return seconds <= 0 ? 0 : std::exp(-1.0 / (seconds * kSampleRate));
}

// Attack and release last at least one frame because next() divides by them. With a third of the
// decay time as time constant, about 5% of the way to sustain is left when that time is up.
Envelope::Envelope(const Adsr& shape, double heldSeconds)
    : shape_(shape),
      attackFrames_(std::max<long>(1, static_cast<long>(toFrames(shape.attack)))),
      heldFrames_(static_cast<long>(toFrames(heldSeconds))),
      releaseFrames_(std::max<long>(1, static_cast<long>(toFrames(shape.release)))),
      decayCoef_(decayCoefficient(shape.decay / 3)),
      releaseCoef_(decayCoefficient(shape.release / 5)) {}

}  // namespace synth
