/*
 * Declares the renderers that playNote() chooses from, five that hold their tone and five that are
 * struck or plucked. They share one signature, and each draws from the caller's `rng`, so the
 * order in which notes are rendered affects their sound.
 */
#pragma once
// One function per instrument, behind playNote().
#include "dsp/audio.h"
#include "dsp/random.h"

namespace synth::voices {

Mono warmPad(double hz, double seconds, float velocity, Rng& rng);
Mono stringPad(double hz, double seconds, float velocity, Rng& rng);
Mono flute(double hz, double seconds, float velocity, Rng& rng);
Mono violin(double hz, double seconds, float velocity, Rng& rng);
Mono bass(double hz, double seconds, float velocity, Rng& rng);

Mono electricPiano(double hz, double seconds, float velocity, Rng& rng);
Mono piano(double hz, double seconds, float velocity, Rng& rng);
Mono bell(double hz, double seconds, float velocity, Rng& rng);
Mono marimba(double hz, double seconds, float velocity, Rng& rng);
Mono guitar(double hz, double seconds, float velocity, Rng& rng);

}  // namespace synth::voices
