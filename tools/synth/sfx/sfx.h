#pragma once
// The one-shot sounds, in the order of their numbers in the scripts (the first is number 1).
#include <vector>

#include "dsp/audio.h"

namespace synth {

Stereo phoneRinging();
Stereo messagePing();
Stereo doorKnock();
Stereo footsteps();
Stereo heartbeat();
Stereo glassesClinking();
Stereo crowdMurmur();
Stereo doorSlam();
Stereo carEngine();
Stereo rain();
Stereo softChime();
Stereo cameraShutter();

inline std::vector<Stereo (*)()> soundEffects() {
    return {phoneRinging, messagePing, doorKnock, footsteps, heartbeat, glassesClinking,
            crowdMurmur,  doorSlam,    carEngine, rain,      softChime, cameraShutter};
}

}  // namespace synth
