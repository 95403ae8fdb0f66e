#pragma once
// Every clip the game plays, by the path it loads it from.
#include <functional>
#include <string>
#include <vector>

#include "dsp/audio.h"

namespace synth {

struct Clip {
    std::string path;  // below the audio folder, without extension: "Music/Chapter3", "Sfx/5"
    bool loops = false;
    std::function<Stereo()> make;
};

std::vector<Clip> catalogue();

}  // namespace synth
