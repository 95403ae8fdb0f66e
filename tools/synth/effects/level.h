#pragma once
// Measuring and setting the loudness of a finished sound.
#include "dsp/audio.h"

namespace synth {

double toDb(double gain);
double fromDb(double db);

float peak(const Stereo& s);
double rms(const Stereo& s);

// One gain for the whole sound: towards `rmsDb`, but never letting the peak pass `ceilingDb`.
void setLevel(Stereo& s, double rmsDb, double ceilingDb);

// Scales so the peak sits at `peakDb`.
void setPeak(Stereo& s, double peakDb);

// Short fades so a one-shot starts and ends at silence.
void fadeEdges(Stereo& s, double inSeconds, double outSeconds);

}  // namespace synth
