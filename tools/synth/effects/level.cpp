/*
 * Measures a stereo sound and rescales it in place, with the same gain on both sides so that the
 * balance does not shift. Decibels are relative to a sample value of 1, and fromDb turns them into
 * gains. Silence is left as it is.
 */
#include "effects/level.h"

#include <algorithm>
#include <cmath>

namespace synth {

// The floor makes a gain of 0 read as -240 dB instead of minus infinity.
double toDb(double gain) { return 20 * std::log10(std::max(gain, 1e-12)); }
double fromDb(double db) { return std::pow(10.0, db / 20); }

float peak(const Stereo& s) {
    float p = 0;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        p = std::max({p, std::abs(s.left[i]), std::abs(s.right[i])});
    }
    return p;
}

double rms(const Stereo& s) {
    if (s.frames() == 0) return 0;
    double sum = 0;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        sum += double(s.left[i]) * s.left[i] + double(s.right[i]) * s.right[i];
    }
    return std::sqrt(sum / (2.0 * s.frames()));
}

static void scale(Stereo& s, double gain) {
    const auto g = static_cast<float>(gain);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        s.left[i] *= g;
        s.right[i] *= g;
    }
}

void setLevel(Stereo& s, double rmsDb, double ceilingDb) {
    const double r = rms(s);
    const double p = peak(s);
    if (r <= 0 || p <= 0) return;
    // The smaller gain wins. With an rms of 0.1 and a peak of 0.5, a target of -14 dB asks for
    // about 2.0, but a ceiling of -1 dB allows only 1.78, so the sound ends near -15 dB.
    scale(s, std::min(fromDb(rmsDb) / r, fromDb(ceilingDb) / p));
}

void setPeak(Stereo& s, double peakDb) {
    const double p = peak(s);
    if (p > 0) scale(s, fromDb(peakDb) / p);
}

void fadeEdges(Stereo& s, double inSeconds, double outSeconds) {
    const std::size_t n = s.frames();
    // A fade longer than the sound is cut to its length; where the two fades overlap, both gains
    // apply.
    const std::size_t fadeIn = std::min(n, toFrames(inSeconds));
    const std::size_t fadeOut = std::min(n, toFrames(outSeconds));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        const auto g = static_cast<float>(i) / fadeIn;
        s.left[i] *= g;
        s.right[i] *= g;
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        // Counts inwards from the end, so the very last frame gets gain 0.
        const auto g = static_cast<float>(i) / fadeOut;
        s.left[n - 1 - i] *= g;
        s.right[n - 1 - i] *= g;
    }
}

}  // namespace synth
