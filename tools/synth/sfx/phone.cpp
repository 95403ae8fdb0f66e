// The phone's sounds: ringing, a message arriving, the camera.
#include <cmath>
#include <vector>

#include "dsp/filter.h"
#include "dsp/shapes.h"
#include "sfx/sfx.h"
#include "sfx/staging.h"

namespace synth {
namespace {

// One strike on a small metal bell: a few inharmonic modes.
void strikeBell(Mono& out, double at, double hz, float level) {
    static constexpr double kRatios[] = {1.0, 2.32, 4.05, 5.4};
    static constexpr float kLevels[] = {1.0f, 0.45f, 0.25f, 0.1f};
    static constexpr double kDecays[] = {0.12, 0.08, 0.05, 0.03};
    for (int k = 0; k < 4; ++k)
        addAt(out, ring(hz * kRatios[k], kDecays[k]), at, level * kLevels[k]);
}

}  // namespace

Stereo phoneRinging() {
    // Two bursts of a hammer trilling between two bells twenty times a second.
    Mono dry;
    for (double burst : {0.0, 1.25}) {
        for (int strike = 0; strike < 19; ++strike) {
            const double at = burst + strike * 0.05;
            const bool first = strike % 2 == 0;
            strikeBell(dry, at, first ? 1310 : 1580, strike == 0 ? 0.8f : 0.55f);
        }
    }
    Stereo s = stage(dry, 0, kLivingRoom, 2.7);
    finish(s, -2);
    return s;
}

Stereo messagePing() {
    // Two quick glassy notes, rising a fourth.
    Mono dry;
    const double notes[] = {1318.5, 1760.0};  // E6, A6
    for (int k = 0; k < 2; ++k) {
        const double at = k * 0.11;
        addAt(dry, ring(notes[k], 0.16), at, 1.0f);
        addAt(dry, ring(notes[k] * 2, 0.06), at, 0.25f);
        addAt(dry, ring(notes[k] * 3.01, 0.03), at, 0.08f);
    }
    Stereo s = stage(dry, 0, kLivingRoom, 0.8);
    finish(s, -3);
    return s;
}

Stereo cameraShutter() {
    // Click (the shutter opens), clack (it closes), the faint slide between.
    Rng rng(12);
    Mono dry;
    auto click = [&](double at, double pitch, float level) {
        addAt(dry, noiseBurst(rng, 0.0002, 0.002, 2000, 12000), at, level);
        addAt(dry, ring(3200 * pitch, 0.006), at, level * 0.5f);
        addAt(dry, ring(5400 * pitch, 0.004), at, level * 0.3f);
        addAt(dry, sweptTone(260 * pitch, 180 * pitch, 0.005, 0.01), at, level * 0.6f);
    };
    click(0.01, 1.0, 1.0f);
    addAt(dry, noiseBurst(rng, 0.02, 0.02, 1500, 5000), 0.02, 0.08f);
    click(0.09, 0.85, 0.8f);
    Stereo s = stage(dry, 0, kLivingRoom, 0.45);
    finish(s, -3);
    return s;
}

}  // namespace synth
