#pragma once
// Background music and one-shot effects on two audio sources, and the switch that mutes both.
// It keeps no sound setting of its own: screens read the stored switch and tell it.
#include <array>
#include <string>
#include <vector>

#include "platform/audio_source.h"
#include "platform/scene.h"

namespace lovelines {

class SoundManager : public engine::Component {
public:
    static SoundManager* Instance();

    // Set up with the manager. Clips are resource paths ("Audio/Music/Main").
    engine::AudioSource* BGM = nullptr;
    engine::AudioSource* oneshot = nullptr;
    std::string mainBgm;
    std::string level1BGM, level2BGM, level3BGM, level4BGM, level5BGM, level6BGM, level7BGM,
        level8BGM, level9BGM;
    std::vector<std::string> oneShotClips;

    // The music of chapter 1 to 9; empty outside.
    const std::string& levelBGM(int chapter) const;

    void Play_BGM(const std::string& clip);
    void Play_OneShot(const std::string& clip);
    void MutesAllSounds();
    void UnmutesAllSounds();
    static void SetBGMVolume(float volume);

protected:
    void onStart() override;
};

}  // namespace lovelines
