/*
 * Tests the sound manager against a recording audio back end that keeps, for each channel, the
 * current clip, the mute state and every clip played. The fixture wires the manager by hand with
 * one source for music and one for effects. Starts and removals happen as frames run, so the test
 * of a second manager steps the scene itself.
 */
#include <gtest/gtest.h>

#include "sound/sound_manager.h"
#include "support/test_scene.h"

namespace {

using lovelines::SoundManager;
using testing_support::TestScene;

struct SoundFixture {
    // Members are built in this order: the scene, then the object created in it, then the manager
    // added to that object. Reordering them would use a member before it exists.
    TestScene t;
    engine::Object& root = t.scene.create("SoundManager");
    SoundManager& sound = root.add<SoundManager>();

    SoundFixture() {
        root.tag = "SoundManager";
        // The channel names given here are the ones music() and effects() look up.
        sound.BGM = &root.addChild("BGM").add<engine::AudioSource>("music");
        sound.oneshot = &root.addChild("oneshot").add<engine::AudioSource>("effects");
        sound.BGM->loop = true;
        sound.mainBgm = "Audio/Music/Main";
        sound.level4BGM = "Audio/Music/Chapter4";
    }
    const engine::RecordingAudio::Channel& music() { return *t.audio.channel("music"); }
    const engine::RecordingAudio::Channel& effects() { return *t.audio.channel("effects"); }
};

TEST(SoundManager, MusicStartsOverAndMuteKeepsItPlayingSilently) {
    SoundFixture f;
    f.sound.Play_BGM(f.sound.levelBGM(4));
    f.sound.MutesAllSounds();
    f.sound.Play_BGM(f.sound.mainBgm);
    EXPECT_EQ(f.music().clip, "Audio/Music/Main") << "the clip changes while muted";
    EXPECT_TRUE(f.music().muted);
    EXPECT_TRUE(f.effects().muted) << "muting silences effects too";
    f.sound.UnmutesAllSounds();
    EXPECT_FALSE(f.music().muted);
    // The same clip again counts as a new start, which is why "Main" appears twice in the list
    // below.
    f.sound.Play_BGM(f.sound.mainBgm);
    EXPECT_EQ(f.music().played, (std::vector<std::string>{"Audio/Music/Chapter4",
                                                          "Audio/Music/Main", "Audio/Music/Main"}));
    // A chapter with no music of its own gives an empty clip name.
    EXPECT_TRUE(f.sound.levelBGM(10).empty());
}

TEST(SoundManager, AnEffectCutsOffTheOneSounding) {
    SoundFixture f;
    f.sound.Play_OneShot("Audio/Sfx/1");
    f.sound.Play_OneShot("Audio/Sfx/2");
    // Both effects use one channel, so the second replaces the first as its clip while the played
    // list keeps both.
    EXPECT_EQ(f.effects().clip, "Audio/Sfx/2");
    EXPECT_EQ(f.effects().played.size(), 2u);
}

TEST(SoundManager, ASecondManagerRemovesItselfWhenItStarts) {
    SoundFixture f;
    // Lets the first manager start before the second exists, so the newcomer is the one to go.
    f.t.frames(1);
    engine::Object& other = f.t.scene.create("Other");
    other.tag = "SoundManager";
    other.add<SoundManager>();
    EXPECT_NE(f.t.scene.find("Other"), nullptr) << "the check waits for the start";
    f.t.frames(2);
    EXPECT_EQ(f.t.scene.find("Other"), nullptr);
    EXPECT_EQ(SoundManager::Instance(), &f.sound);
}

}  // namespace
