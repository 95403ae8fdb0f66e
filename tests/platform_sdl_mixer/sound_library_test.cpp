// The sound library is opened when the sound device opens; without it the game plays silently,
// and the log says which library is missing.
#include "platform/sdl_mixer/sound_library.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sdl/mixer_audio.h"

namespace {

TEST(SoundLibrary, WithoutItTheDeviceStaysClosedAndTheLogNamesIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::sdl::useSoundLibrary("libSDL2_mixer-gone.so.0");
    engine::Resources resources(LOVELINES_SOURCE_DIR "/assets");
    engine::LogCapture log;
    engine::MixerAudio audio(resources, engine::MixerAudio::Opening::Later);
    int music = audio.openChannel("music");
    int effects = audio.openChannel("effects");
    audio.play(music, "Audio/Music/Theme", true);  // waits for the device
    audio.openDevice();
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_TRUE(log.contains("libSDL2_mixer-gone.so.0")) << "the log does not name the library";
    EXPECT_TRUE(log.contains("plays silently"));

    // Everything after is passed over quietly.
    log.clear();
    audio.play(music, "Audio/Music/Theme", true);
    audio.playOnce(effects, "Audio/Sfx/Tap");
    audio.setVolume(effects, 0.5f, false);
    audio.stop(music);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
