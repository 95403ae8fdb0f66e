#pragma once
// Band-limited oscillators driven by a phase in cycles.
#include "dsp/audio.h"

namespace synth {

inline constexpr int kSineTableSize = 4096;
extern const float* const kSineTable;  // kSineTableSize + 1 entries, one period

// sin(2 pi cycles) from a table; fast enough for the thousands of notes a track needs.
inline float sine(double cycles) {
    long whole = static_cast<long>(cycles);
    if (cycles < static_cast<double>(whole)) --whole;
    const double x = (cycles - static_cast<double>(whole)) * kSineTableSize;
    const int i = static_cast<int>(x);
    const float frac = static_cast<float>(x - i);
    return kSineTable[i] + (kSineTable[i + 1] - kSineTable[i]) * frac;
}

// A running phase in cycles, [0, 1).
class Phase {
public:
    explicit Phase(double hz = 0, double start = 0) : phase_(start) { setFrequency(hz); }
    void setFrequency(double hz) { step_ = hz / kSampleRate; }
    double step() const { return step_; }
    double value() const { return phase_; }
    // Returns the phase, then moves on one sample.
    double advance() {
        const double now = phase_;
        phase_ += step_;
        phase_ -= static_cast<long>(phase_);
        return now;
    }

private:
    double phase_;
    double step_ = 0;
};

// Sawtooth and square with their steps smoothed (polynomial band-limiting), so high notes
// do not alias into a hiss. The correction spreads a unit step over one sample each side.
inline double stepCorrection(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

inline float saw(double phase, double step) {
    return static_cast<float>(2 * phase - 1 - stepCorrection(phase, step));
}

inline float square(double phase, double step) {
    double half = phase + 0.5;
    half -= static_cast<long>(half);
    const double naive = phase < 0.5 ? 1 : -1;
    return static_cast<float>(naive + stepCorrection(phase, step) - stepCorrection(half, step));
}

inline float triangle(double phase) {
    return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
}

}  // namespace synth
