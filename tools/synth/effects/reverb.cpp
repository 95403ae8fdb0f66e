#include "effects/reverb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace synth {
namespace {

constexpr int kLines = 8;
// Mutually prime lengths (samples at 44.1 kHz) so the echoes never line up into a buzz.
constexpr std::array<int, kLines> kLengths = {1031, 1327, 1523, 1783, 1979, 2213, 2411, 2663};
constexpr std::array<float, kLines> kLeftTaps = {1, 1, -1, -1, 1, 1, -1, -1};
constexpr std::array<float, kLines> kRightTaps = {1, -1, 1, -1, -1, 1, -1, 1};

// In-place Hadamard mix: every line feeds every other with equal energy.
void hadamard(std::array<float, kLines>& v) {
    for (int width = 1; width < kLines; width *= 2) {
        for (int i = 0; i < kLines; i += 2 * width) {
            for (int j = i; j < i + width; ++j) {
                const float a = v[j];
                const float b = v[j + width];
                v[j] = a + b;
                v[j + width] = a - b;
            }
        }
    }
    const float norm = 1 / std::sqrt(static_cast<float>(kLines));
    for (float& x : v) x *= norm;
}

// A ring buffer whose size is a power of two, so wrapping is a mask rather than a branch.
class DelayLine {
public:
    explicit DelayLine(std::size_t length) : length_(std::max<std::size_t>(1, length)) {
        std::size_t size = 1;
        while (size < length_ + 1) size *= 2;
        data_.assign(size, 0.0f);
        mask_ = size - 1;
    }
    float read() const { return data_[(at_ - length_) & mask_]; }
    void write(float x) {
        data_[at_] = x;
        at_ = (at_ + 1) & mask_;
    }

private:
    std::vector<float> data_;
    std::size_t length_;
    std::size_t mask_ = 0;
    std::size_t at_ = 0;
};

// Smears each input click into a short burst before it enters the lines.
class Diffuser {
public:
    Diffuser(std::size_t length, float gain) : line_(length), gain_(gain) {}
    float process(float x) {
        const float delayed = line_.read();
        const float v = x + gain_ * delayed;
        line_.write(v);
        return delayed - gain_ * v;
    }

private:
    DelayLine line_;
    float gain_;
};

class Network {
public:
    explicit Network(const Room& room)
        : predelayLeft_(toFrames(room.predelay) + 1),
          predelayRight_(toFrames(room.predelay) + 1),
          damp_(static_cast<float>(1 - std::exp(-2 * kPi * room.damping / kSampleRate))) {
        for (int i = 0; i < kLines; ++i) {
            const auto length =
                static_cast<std::size_t>(kLengths[i] * room.size * kSampleRate / 44100.0);
            lines_.emplace_back(length);
            feedback_[i] =
                static_cast<float>(std::pow(10.0, -3.0 * length / (room.seconds * kSampleRate)));
        }
    }

    void process(float inLeft, float inRight, float& outLeft, float& outRight) {
        const float l = diffuseLeft2_.process(diffuseLeft_.process(predelayLeft_.read()));
        const float r = diffuseRight2_.process(diffuseRight_.process(predelayRight_.read()));
        predelayLeft_.write(inLeft);
        predelayRight_.write(inRight);

        std::array<float, kLines> v;
        float sumLeft = 0, sumRight = 0;
        for (int i = 0; i < kLines; ++i) {
            lowpass_[i] += damp_ * (lines_[i].read() - lowpass_[i]);
            v[i] = lowpass_[i];
            sumLeft += v[i] * kLeftTaps[i];
            sumRight += v[i] * kRightTaps[i];
        }
        hadamard(v);
        for (int i = 0; i < kLines; ++i) lines_[i].write(v[i] * feedback_[i] + (i % 2 ? r : l));
        outLeft = sumLeft * 0.35f;
        outRight = sumRight * 0.35f;
    }

private:
    std::vector<DelayLine> lines_;
    std::array<float, kLines> feedback_{};
    std::array<float, kLines> lowpass_{};
    DelayLine predelayLeft_, predelayRight_;
    Diffuser diffuseLeft_{142, 0.6f}, diffuseRight_{173, 0.6f};
    Diffuser diffuseLeft2_{379, 0.5f}, diffuseRight2_{331, 0.5f};
    float damp_;
};

}  // namespace

Stereo reverberate(const Stereo& in, const Room& room, bool loop) {
    const std::size_t frames = in.frames();
    Stereo out(frames);
    Network network(room);
    float l = 0, r = 0;
    if (loop) {
        // Running the loop's last stretch first leaves in the network what its end rings with;
        // anything older has died away by 90 dB.
        const std::size_t prime = std::min(frames, toFrames(1.5 * room.seconds + room.predelay));
        for (std::size_t n = frames - prime; n < frames; ++n)
            network.process(in.left[n], in.right[n], l, r);
    }
    for (std::size_t n = 0; n < frames; ++n)
        network.process(in.left[n], in.right[n], out.left[n], out.right[n]);
    return out;
}

}  // namespace synth
