/*
 * Fills the sine table during static initialisation; its extra last entry lets sine() interpolate
 * between 4095 and 4096 without wrapping the index.
 */
#include "dsp/oscillator.h"

#include <array>
#include <cmath>

namespace synth {
namespace {

const std::array<float, kSineTableSize + 1> sineValues = [] {
    std::array<float, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i) {
        t[i] = static_cast<float>(std::sin(2 * kPi * i / kSineTableSize));
    }
    return t;
}();

}  // namespace

const float* const kSineTable = sineValues.data();

}  // namespace synth
