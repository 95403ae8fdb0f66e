// A heartbeat, heard from close by.
#include "dsp/filter.h"
#include "dsp/shapes.h"
#include "sfx/sfx.h"
#include "sfx/staging.h"

namespace synth {

Stereo heartbeat() {
    Rng rng(5);
    Mono dry;
    // Three beats at 72 a minute; each a "lub" and a softer, higher "dub".
    for (int beat = 0; beat < 3; ++beat) {
        const double at = 0.03 + beat * 0.83;
        addAt(dry, sweptTone(62, 42, 0.03, 0.07), at, 1.0f);
        addAt(dry, noiseBurst(rng, 0.004, 0.015, 40, 250), at, 0.3f);
        addAt(dry, sweptTone(78, 55, 0.02, 0.05), at + 0.26, 0.7f);
    }
    // Overdriving a little gives harmonics that small speakers can still play.
    saturate(dry, 2.5f);
    OnePole muffle(400);
    for (float& x : dry) x = muffle.lowpass(x);
    Stereo s = stage(dry, 0, kNoSpace, 2.6);
    finish(s, -2);
    return s;
}

}  // namespace synth
