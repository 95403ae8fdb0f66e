#pragma once
// Sample buffers and the few constants the whole synthesiser shares.
#include <cstddef>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

struct Stereo {
    Mono left;
    Mono right;

    Stereo() = default;
    explicit Stereo(std::size_t frames) : left(frames), right(frames) {}
    std::size_t frames() const { return left.size(); }
};

inline std::size_t toFrames(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

// Adds `in` to `out` from frame `start` with equal-power panning (-1 left, +1 right).
// With `wrap`, whatever runs past the end continues at the start, which is how a loop's
// ringing notes reach back into its beginning; otherwise it is cut.
void addPanned(Stereo& out, const Mono& in, long start, float gain, float pan, bool wrap);

// Adds `in` (same length) scaled by `gain`.
void mixInto(Stereo& out, const Stereo& in, float gain);

}  // namespace synth
