/*
 * Maps a Voice to its renderer and hands back the samples unchanged. Pitch, length and velocity go
 * through unchecked, so any limits are up to the caller and the renderer.
 */
#include "music/voices/voices.h"

#include "music/voices/voice_kinds.h"

namespace synth {

Mono playNote(Voice voice, double hz, double seconds, float velocity, Rng& rng) {
    switch (voice) {
        case Voice::WarmPad:
            return voices::warmPad(hz, seconds, velocity, rng);
        case Voice::StringPad:
            return voices::stringPad(hz, seconds, velocity, rng);
        case Voice::Flute:
            return voices::flute(hz, seconds, velocity, rng);
        case Voice::Violin:
            return voices::violin(hz, seconds, velocity, rng);
        case Voice::EPiano:
            return voices::electricPiano(hz, seconds, velocity, rng);
        case Voice::Piano:
            return voices::piano(hz, seconds, velocity, rng);
        case Voice::Bell:
            return voices::bell(hz, seconds, velocity, rng);
        case Voice::Marimba:
            return voices::marimba(hz, seconds, velocity, rng);
        case Voice::Guitar:
            return voices::guitar(hz, seconds, velocity, rng);
        case Voice::Bass:
            return voices::bass(hz, seconds, velocity, rng);
    }
    // Reached only by a value that is no enumerator, such as a cast integer. Without a default
    // label, compilers can warn when a new Voice lacks a case.
    return {};
}

}  // namespace synth
