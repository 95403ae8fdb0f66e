#pragma once
// The game's music, one function per piece.
#include <vector>

#include "music/track.h"

namespace synth {

Track mainTheme();  // menus
Track chapter1();
Track chapter2();
Track chapter3();
Track chapter4();
Track chapter5();
Track chapter6();
Track chapter7();
Track chapter8();
Track chapter9();

inline std::vector<Track (*)()> musicTracks() {
    return {mainTheme, chapter1, chapter2, chapter3, chapter4,
            chapter5,  chapter6, chapter7, chapter8, chapter9};
}

}  // namespace synth
