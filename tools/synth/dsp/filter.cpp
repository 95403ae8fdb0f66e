/*
 * Turns cutoffs in hertz into coefficients, leaving only simple arithmetic for each sample.
 */
#include "dsp/filter.h"

#include <algorithm>
#include <cmath>

#include "dsp/audio.h"

namespace synth {

void OnePole::setCutoff(double hz) {
    coef_ = static_cast<float>(1 - std::exp(-2 * kPi * std::max(hz, 1.0) / kSampleRate));
}

// The tangent grows without bound towards half the sample rate, so the cutoff stops at 45% of the
// rate, 19845 Hz; the floor on q keeps k finite.
void Svf::set(double hz, double q) {
    const double limited = std::clamp(hz, 10.0, kSampleRate * 0.45);
    const double g = std::tan(kPi * limited / kSampleRate);
    const double k = 1 / std::max(q, 0.05);
    k_ = static_cast<float>(k);
    a1_ = static_cast<float>(1 / (1 + g * (g + k)));
    a2_ = static_cast<float>(g * a1_);
    a3_ = static_cast<float>(g * a2_);
}

}  // namespace synth
