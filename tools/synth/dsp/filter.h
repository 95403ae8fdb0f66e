#pragma once
// Filters: a one-pole smoother and a state-variable filter with low, band and high outputs.
namespace synth {

class OnePole {
public:
    explicit OnePole(double hz = 1000) { setCutoff(hz); }
    void setCutoff(double hz);
    float lowpass(float x) {
        state_ += coef_ * (x - state_);
        return state_;
    }
    float highpass(float x) { return x - lowpass(x); }

private:
    float coef_ = 1;
    float state_ = 0;
};

// Trapezoidal state-variable filter: stays stable when its cutoff moves every block.
class Svf {
public:
    struct Out {
        float low, band, high;
    };

    Svf(double hz = 1000, double q = 0.707) { set(hz, q); }
    void set(double hz, double q);
    Out process(float x) {
        const float v3 = x - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }

private:
    float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    float ic1_ = 0, ic2_ = 0;
};

// Removes the offset a lopsided sound leaves, below a few hertz.
class DcBlocker {
public:
    float process(float x) {
        const float y = x - last_ + 0.9995f * out_;
        last_ = x;
        out_ = y;
        return y;
    }

private:
    float last_ = 0;
    float out_ = 0;
};

}  // namespace synth
