#pragma once
#include <algorithm>
// Amplitude shapes over time.
namespace synth {

// Times in seconds. Decay and release fall exponentially, which is how struck and
// released things sound; attack is a straight rise so it can be very short without a click.
struct Adsr {
    double attack = 0.01;
    double decay = 0.3;
    double sustain = 0.7;
    double release = 0.3;
};

// The envelope of one note held for `heldSeconds`; it lasts heldSeconds + release.
class Envelope {
public:
    Envelope(const Adsr& shape, double heldSeconds);
    float next() {
        if (at_ < heldFrames_) {
            if (at_ < attackFrames_) {
                level_ = static_cast<double>(at_ + 1) / attackFrames_;
            } else {
                level_ = shape_.sustain + (level_ - shape_.sustain) * decayCoef_;
            }
        } else if (at_ < heldFrames_ + releaseFrames_) {
            // The exponential tail would never reach zero; a short linear part lands it there.
            if (at_ == heldFrames_) releaseStep_ = level_ / releaseFrames_ * 0.02;
            level_ = std::max(0.0, level_ * releaseCoef_ - releaseStep_);
        } else {
            level_ = 0;
        }
        ++at_;
        return static_cast<float>(level_);
    }
    long lengthFrames() const { return heldFrames_ + releaseFrames_; }

private:
    Adsr shape_;
    long attackFrames_;
    long heldFrames_;
    long releaseFrames_;
    long at_ = 0;
    double level_ = 0;
    double decayCoef_;
    double releaseCoef_;
    double releaseStep_ = 0;
};

// Per-sample factor for an exponential fall with time constant `seconds`.
double decayCoefficient(double seconds);

}  // namespace synth
