#include "effects/echo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp/filter.h"

namespace synth {

Stereo echo(const Stereo& in, const Echo& settings, bool loop) {
    const std::size_t frames = in.frames();
    Stereo out(frames);
    const std::size_t length = toFrames(settings.seconds);
    if (frames == 0 || length == 0) return out;

    std::vector<float> left(length), right(length);
    OnePole toneLeft(settings.tone), toneRight(settings.tone);
    std::size_t at = 0;
    auto step = [&](std::size_t n, float& outLeft, float& outRight) {
        outLeft = left[at];
        outRight = right[at];
        // The input enters on the left only; the cross feed sends it to the right next time.
        left[at] =
            toneLeft.lowpass(0.5f * (in.left[n] + in.right[n]) + outRight * settings.feedback);
        right[at] = toneRight.lowpass(outLeft * settings.feedback);
        if (++at == length) at = 0;
    };
    if (loop) {
        // As for the room: the loop's end first, long enough for its repeats to die by 80 dB.
        const double repeats =
            std::log(1e-4) / std::log(std::clamp(settings.feedback, 0.01f, 0.95f));
        const std::size_t prime = std::min(frames, length * static_cast<std::size_t>(repeats + 2));
        float l, r;
        for (std::size_t n = frames - prime; n < frames; ++n) step(n, l, r);
    }
    for (std::size_t n = 0; n < frames; ++n) step(n, out.left[n], out.right[n]);
    return out;
}

}  // namespace synth
