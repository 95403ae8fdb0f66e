/*
 * Renders an arrangement into a buffer one loop long. Each note is synthesised once and added to a
 * dry mix and, by its lane's send levels, to the room and echo inputs. The echo runs first because
 * part of its output feeds the room; the dry sound, repeats and reverberation are then summed and
 * levelled.
 */
#include "music/render.h"

#include <cmath>

#include "dsp/random.h"
#include "effects/echo.h"
#include "effects/level.h"
#include "effects/reverb.h"
#include "music/arranger.h"
#include "music/pitch.h"

namespace synth {
namespace {

constexpr double kMusicRmsDb = -20;
constexpr double kMusicCeilingDb = -3;

Mono play(const Lane& lane, const NoteEvent& e, Rng& rng) {
    if (const auto* voice = std::get_if<Voice>(&lane.instrument)) {
        return playNote(*voice, frequency(e.midi), e.seconds, e.velocity, rng);
    }
    return hitDrum(std::get<Drum>(lane.instrument), e.velocity, rng);
}

}  // namespace

Stereo renderTrack(const Track& track) {
    const Arrangement arrangement = arrange(track);
    const std::size_t frames = toFrames(arrangement.seconds);
    Stereo dry(frames), roomSend(frames), echoSend(frames);

    uint64_t laneSeed = track.seed * 7919;
    for (const Lane& lane : arrangement.lanes) {
        // Each lane has its own generator, so more notes in one lane leave the random sound of the
        // others unchanged. Track seed 2 gives lane seeds 15839, 15840 and so on.
        Rng rng(++laneSeed);
        for (const NoteEvent& e : lane.notes) {
            const Mono sound = play(lane, e, rng);
            const long start = std::lround(e.start * kSampleRate);
            addPanned(dry, sound, start, lane.mix.gain, e.pan, true);
            if (lane.mix.reverb > 0) {
                addPanned(roomSend, sound, start, lane.mix.gain * lane.mix.reverb, e.pan, true);
            }
            if (lane.mix.echo > 0) {
                addPanned(echoSend, sound, start, lane.mix.gain * lane.mix.echo, e.pan, true);
            }
        }
    }

    // The delay follows the tempo: 0.75 beats at 90 bpm is 0.5 s.
    const Echo echoSettings{track.echoBeats * 60.0 / track.bpm, track.echoFeedback, 3000};
    const Stereo repeats = echo(echoSend, echoSettings, true);
    mixInto(roomSend, repeats, 0.4f);
    const Stereo tail = reverberate(roomSend, track.room, true);

    Stereo mix = dry;
    mixInto(mix, repeats, 1.0f);
    mixInto(mix, tail, 1.0f);
    setLevel(mix, kMusicRmsDb, kMusicCeilingDb);
    return mix;
}

}  // namespace synth
