// Doors and feet: short impacts on wood and floors.
#include "dsp/filter.h"
#include "dsp/shapes.h"
#include "sfx/sfx.h"
#include "sfx/staging.h"

namespace synth {
namespace {

// A knuckle or a shoulder on a door: a dull click and the panel's few low modes.
void hitDoor(Mono& out, Rng& rng, double at, float level, double weight) {
    addAt(out, noiseBurst(rng, 0.0005, 0.004, 300, 2500 / weight), at, level * 0.6f);
    addAt(out, ring(118 / weight, 0.045 * weight), at, level);
    addAt(out, ring(196 / weight, 0.03 * weight), at, level * 0.7f);
    addAt(out, ring(342 / weight, 0.018 * weight), at, level * 0.45f);
    addAt(out, ring(610 / weight, 0.01 * weight), at, level * 0.25f);
}

}  // namespace

Stereo doorKnock() {
    Rng rng(3);
    Mono dry;
    const double times[] = {0.02, 0.24, 0.44};
    const float levels[] = {0.9f, 0.8f, 1.0f};
    for (int k = 0; k < 3; ++k) hitDoor(dry, rng, times[k], levels[k], 1.0);
    Stereo s = stage(dry, 0, kHallway, 1.2);
    finish(s, -2);
    return s;
}

Stereo doorSlam() {
    Rng rng(8);
    Mono dry;
    hitDoor(dry, rng, 0.01, 1.0f, 1.6);
    addAt(dry, sweptTone(85, 50, 0.05, 0.14), 0.01, 1.2f);
    addAt(dry, noiseBurst(rng, 0.001, 0.05, 80, 1400), 0.01, 0.7f);
    // The latch snapping home, then rattling once.
    addAt(dry, noiseBurst(rng, 0.0002, 0.003, 2500, 9000), 0.028, 0.35f);
    addAt(dry, ring(2900, 0.01), 0.028, 0.15f);
    addAt(dry, noiseBurst(rng, 0.0002, 0.002, 2500, 8000), 0.085, 0.12f);
    saturate(dry, 1.5f);
    Stereo s = stage(dry, 0, kHallway, 1.4);
    finish(s, -1.5);
    return s;
}

Stereo footsteps() {
    // Four steps on a hard floor, heel then sole, walking a little from left to right.
    Rng rng(4);
    Stereo s(toFrames(2.4));
    for (int step = 0; step < 4; ++step) {
        const double at = 0.05 + step * 0.55 + rng.range(-0.02, 0.02);
        const float level = static_cast<float>(rng.range(0.8, 1.0));
        Mono foot;
        addAt(foot, noiseBurst(rng, 0.0005, 0.008, 900, 5000), 0, level * 0.7f);
        addAt(foot, sweptTone(160, 90, 0.01, 0.02), 0, level);
        addAt(foot, noiseBurst(rng, 0.004, 0.015, 1500, 6000), 0.055, level * 0.3f);
        addPanned(s, foot, static_cast<long>(toFrames(at)), 1, -0.4f + 0.27f * step, false);
    }
    mixInto(s, reverberate(s, kHallway.room, false), kHallway.wet);
    finish(s, -3);
    return s;
}

}  // namespace synth
