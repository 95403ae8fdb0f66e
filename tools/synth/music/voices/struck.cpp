// Instruments that are struck or plucked: loud at once, then dying away.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "dsp/envelope.h"
#include "dsp/filter.h"
#include "dsp/oscillator.h"
#include "music/voices/voice_kinds.h"

namespace synth::voices {
namespace {

constexpr double kTwoPi = 2 * kPi;

// A struck note rings on its own; releasing the key damps it over `damp` seconds.
std::size_t struckLength(double seconds, double ring, double damp) {
    return toFrames(std::min(seconds, ring) + damp);
}

// Falls to silence after the key is released at `heldFrames`.
class Damper {
public:
    Damper(double seconds, double damp)
        : heldFrames_(toFrames(seconds)), coef_(decayCoefficient(damp / 5)) {}
    float next() {
        if (at_++ >= heldFrames_) level_ *= coef_;
        return static_cast<float>(level_);
    }

private:
    std::size_t heldFrames_;
    double coef_;
    std::size_t at_ = 0;
    double level_ = 1;
};

struct Partial {
    double ratio;
    float amplitude;
    double decay;  // time constant, seconds
};

// Sum of decaying sine partials: the common shape of bells, bars and strings.
Mono partials(double hz, double seconds, float velocity, Rng& rng, const std::vector<Partial>& list,
              double ringSeconds, double damp, double attack) {
    Mono out(struckLength(seconds, ringSeconds, damp));
    // Each partial is a decaying sine made by a two-pole resonator,
    // y[n] = 2 r cos(w) y[n-1] - r^2 y[n-2]. They run four at a time so that their
    // recurrences overlap in the processor instead of waiting on each other.
    struct Resonator {
        double a, b, before, now;
        std::size_t end;
    };
    std::vector<Resonator> modes;
    for (const Partial& p : list) {
        const double f = hz * p.ratio;
        if (f > kSampleRate * 0.45) continue;
        const double w = kTwoPi * f / kSampleRate;
        const double r = decayCoefficient(p.decay);
        const double start = kTwoPi * rng.uniform();
        const double level = p.amplitude * velocity;
        modes.push_back({2 * r * std::cos(w), -r * r, level * std::sin(start - w) / r,
                         level * std::sin(start), std::min(out.size(), toFrames(p.decay * 7))});
    }
    std::sort(modes.begin(), modes.end(),
              [](const Resonator& x, const Resonator& y) { return x.end > y.end; });
    constexpr std::size_t kGroup = 4;
    for (std::size_t g = 0; g < modes.size(); g += kGroup) {
        std::array<double, kGroup> a{}, b{}, before{}, now{};
        for (std::size_t k = 0; k < kGroup && g + k < modes.size(); ++k) {
            a[k] = modes[g + k].a;
            b[k] = modes[g + k].b;
            before[k] = modes[g + k].before;
            now[k] = modes[g + k].now;
        }
        for (std::size_t i = 0; i < modes[g].end; ++i) {
            double sum = 0;
            for (std::size_t k = 0; k < kGroup; ++k) {
                sum += now[k];
                const double next = a[k] * now[k] + b[k] * before[k];
                before[k] = now[k];
                now[k] = next;
            }
            out[i] += static_cast<float>(sum);
        }
    }
    Damper damper(seconds, damp);
    const std::size_t attackFrames = std::max<std::size_t>(1, toFrames(attack));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float rise = i < attackFrames ? static_cast<float>(i) / attackFrames : 1.0f;
        out[i] *= rise * damper.next();
    }
    return out;
}

// Lower notes ring longer.
double pitchScale(double hz, double reference, double power) {
    return std::pow(reference / hz, power);
}

}  // namespace

Mono electricPiano(double hz, double seconds, float velocity, Rng& rng) {
    const double ring = 1.8 * std::clamp(pitchScale(hz, 262, 0.35), 0.5, 2.0);
    const std::size_t length = struckLength(seconds, ring * 3, 0.25);
    Mono out(length);
    Phase carrier(hz, rng.uniform()), modulator(hz, 0), tine(hz * 7.02, 0);
    const double ampCoef = decayCoefficient(ring);
    const double indexCoef = decayCoefficient(0.35);
    const double tineCoef = decayCoefficient(0.05);
    double amp = velocity, index = 0.5 + 1.6 * velocity, tineLevel = 0.12 * velocity;
    Damper damper(seconds, 0.25);
    for (std::size_t i = 0; i < length; ++i) {
        const float mod = sine(modulator.advance()) * static_cast<float>((index + 0.15) / kTwoPi);
        const float s =
            sine(carrier.advance() + mod) + static_cast<float>(tineLevel) * sine(tine.advance());
        const float attack = i < 88 ? static_cast<float>(i) / 88 : 1.0f;
        out[i] = s * static_cast<float>(amp) * attack * damper.next() * 0.45f;
        amp *= ampCoef;
        index *= indexCoef;
        tineLevel *= tineCoef;
    }
    return out;
}

Mono piano(double hz, double seconds, float velocity, Rng& rng) {
    const double ring = 2.4 * std::clamp(pitchScale(hz, 262, 0.5), 0.35, 2.5);
    // Harder strikes bring out the upper partials; strings are slightly stretched.
    const double brightness = 0.45 - 0.25 * velocity;
    const double stretch = 0.00025;
    std::vector<Partial> list;
    for (int n = 1; n <= 10; ++n) {
        const double ratio = n * std::sqrt(1 + stretch * n * n);
        const float amp = static_cast<float>(std::exp(-brightness * (n - 1)) / std::pow(n, 0.8));
        const double decay = ring / (1 + 0.45 * (n - 1));
        // Two strings a hair apart give the slow beating of a real unison.
        list.push_back({ratio * 1.0004, amp * 0.5f, decay});
        list.push_back({ratio * 0.9996, amp * 0.5f, decay * 0.8});
    }
    Mono out = partials(hz, seconds, velocity * 0.35f, rng, list, ring * 3, 0.18, 0.002);
    // The hammer's knock.
    OnePole knock(2500);
    const std::size_t knockFrames = std::min(out.size(), toFrames(0.012));
    for (std::size_t i = 0; i < knockFrames; ++i) {
        const float fall = 1 - static_cast<float>(i) / knockFrames;
        out[i] += knock.lowpass(rng.bipolar()) * fall * velocity * 0.05f;
    }
    return out;
}

Mono bell(double hz, double seconds, float velocity, Rng& rng) {
    const double s = std::clamp(pitchScale(hz, 523, 0.4), 0.5, 1.8);
    const std::vector<Partial> list = {
        {1.0, 1.0f, 1.1 * s},    {2.0, 0.35f, 0.5 * s},   {3.01, 0.15f, 0.3 * s},
        {4.16, 0.12f, 0.18 * s}, {5.43, 0.06f, 0.12 * s},
    };
    return partials(hz, std::max(seconds, 1.0), velocity * 0.4f, rng, list, 4 * s, 0.4, 0.0015);
}

Mono marimba(double hz, double seconds, float velocity, Rng& rng) {
    const double s = std::clamp(pitchScale(hz, 262, 0.4), 0.5, 2.0);
    const std::vector<Partial> list = {
        {1.0, 1.0f, 0.45 * s},
        {3.93, 0.3f * velocity, 0.09 * s},
        {9.2, 0.06f * velocity, 0.03 * s},
    };
    return partials(hz, std::max(seconds, 0.6), velocity * 0.5f, rng, list, 1.5 * s, 0.2, 0.003);
}

Mono guitar(double hz, double seconds, float velocity, Rng& rng) {
    const double ringSeconds = 2.8 * std::clamp(pitchScale(hz, 196, 0.5), 0.5, 1.6);
    const std::size_t length = struckLength(seconds, ringSeconds * 1.5, 0.15);
    Mono out(length);

    // The loop's delay is the line, half a sample in the averaging filter and a fraction in
    // the all-pass that tunes it.
    const double period = kSampleRate / hz;
    auto lineLength = static_cast<std::size_t>(period - 0.5);
    double fraction = period - 0.5 - static_cast<double>(lineLength);
    if (fraction < 0.1) {
        --lineLength;
        fraction += 1;
    }
    const auto tune = static_cast<float>((1 - fraction) / (1 + fraction));
    const auto loss = static_cast<float>(std::pow(10.0, -3.0 / (hz * ringSeconds)));

    // Excitation: the string's shape when let go, a triangle peaking where it is plucked
    // (near the bridge), with a little noise for the finger. Softer plucks are darker.
    std::vector<float> line(lineLength);
    const double apex = 0.18;
    for (std::size_t i = 0; i < lineLength; ++i) {
        const double x = static_cast<double>(i) / lineLength;
        const double shape = x < apex ? x / apex : (1 - x) / (1 - apex);
        line[i] = static_cast<float>(shape) + 0.1f * rng.bipolar();
    }
    OnePole soften(1200 + 4000 * velocity);
    for (int turn = 0; turn < 2; ++turn) {
        for (float& x : line) x = soften.lowpass(x);
    }
    float mean = 0;
    for (float x : line) mean += x / static_cast<float>(lineLength);
    for (float& x : line) x -= mean;  // any offset would ring on as a slow thump

    float previous = 0, allpassIn = 0, allpassOut = 0;
    std::size_t at = 0;
    Damper damper(seconds, 0.15);
    DcBlocker dc;
    for (std::size_t i = 0; i < length; ++i) {
        const float x = line[at];
        const float averaged = loss * 0.5f * (x + previous);
        previous = x;
        const float y = tune * averaged + allpassIn - tune * allpassOut;
        allpassIn = averaged;
        allpassOut = y;
        line[at] = y;
        if (++at == lineLength) at = 0;
        out[i] = dc.process(x) * damper.next() * velocity * 0.8f;
    }
    return out;
}

}  // namespace synth::voices
