#pragma once
// Short building blocks of percussive sounds, shared by the drums and the sound effects.
#include "dsp/audio.h"
#include "dsp/random.h"

namespace synth {

// Each shape lasts until it has died away by about 80 dB, so none ends in a click.

// A sine whose pitch glides from `fromHz` towards `toHz` (time constant `glide`), fading with
// time constant `decay`: a struck drum head, a thump.
Mono sweptTone(double fromHz, double toHz, double glide, double decay);

// Band-limited noise: rises over `attack`, then falls with time constant `decay`.
Mono noiseBurst(Rng& rng, double attack, double decay, double lowHz, double highHz);

// A decaying sine starting at full level: one mode of a struck body.
Mono ring(double hz, double decay);

// Mixes `from` into `to` starting at `seconds`, growing `to` when needed.
void addAt(Mono& to, const Mono& from, double seconds, float gain);

// Rounds off hard peaks the way an overdriven speaker cone would, adding a little warmth.
void saturate(Mono& s, float drive);

}  // namespace synth
