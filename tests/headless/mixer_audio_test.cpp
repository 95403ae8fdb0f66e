#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sdl/mixer_audio.h"

namespace {

// Whether or not a sound device opens here, a missing clip is one clear line and no crash.
TEST(MixerAudio, AMissingClipIsLoggedOnceAndPlaysNothing) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Resources resources(LOVELINES_SOURCE_DIR "/assets");
    engine::LogCapture log;
    engine::MixerAudio audio(resources);
    int music = audio.openChannel("music");
    int effects = audio.openChannel("effects");
    audio.setVolume(music, 1, true);
    audio.play(music, "Audio/Music/NoSuchClip", true);
    audio.play(music, "Audio/Music/NoSuchClip", true);
    audio.playOnce(effects, "Audio/Sfx/NoSuchClip");
    audio.stop(music);
    audio.play(99, "Audio/Music/NoSuchClip", true);  // no such channel: ignored

    if (!audio.hasDevice()) {
        EXPECT_TRUE(log.contains("plays silently"));
        return;
    }
    int musicLines = 0;
    for (const auto& line : log.lines())
        musicLines += line.find("\"Audio/Music/NoSuchClip\" not found") != std::string::npos;
    EXPECT_EQ(musicLines, 1);
    EXPECT_TRUE(log.contains("\"Audio/Sfx/NoSuchClip\" not found"));
}

}  // namespace
