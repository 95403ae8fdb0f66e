/*
 * Pairs each clip's path with a function that makes its sound, music first, so that listing the
 * clips renders nothing.
 */
#include "catalogue.h"

#include "music/render.h"
#include "sfx/sfx.h"
#include "tracks/tracks.h"

namespace synth {

std::vector<Clip> catalogue() {
    std::vector<Clip> clips;
    for (Track (*track)() : musicTracks()) {
        clips.push_back({"Music/" + track().name, true, [track] { return renderTrack(track()); }});
    }
    const auto& effects = soundEffects();
    // Effects are named by position: effects[0] becomes "Sfx/1", so reordering the list renames
    // them.
    for (std::size_t n = 0; n < effects.size(); ++n) {
        clips.push_back({"Sfx/" + std::to_string(n + 1), false, effects[n]});
    }
    return clips;
}

}  // namespace synth
