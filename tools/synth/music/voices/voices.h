#pragma once
// The tuned instruments. Each renders one note, mono, as long as it needs to ring out.
#include "dsp/audio.h"
#include "dsp/random.h"

namespace synth {

enum class Voice {
    WarmPad,    // detuned saws through a slow low-pass: the bed under most tracks
    StringPad,  // brighter ensemble with vibrato
    Flute,      // breathy sine with delayed vibrato
    Violin,     // bowed solo line
    EPiano,     // frequency-modulated tine piano
    Piano,      // additive, slightly stretched partials, two strings per note
    Bell,       // celesta-like
    Marimba,    // wooden bar: partials at 1 and about 4
    Guitar,     // plucked string (delay-line loop)
    Bass,       // round electric bass
};

// `seconds` is how long the note is held; velocity in 0..1.
Mono playNote(Voice voice, double hz, double seconds, float velocity, Rng& rng);

}  // namespace synth
