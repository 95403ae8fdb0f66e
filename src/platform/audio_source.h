#pragma once
// An audio source: one stream with a current clip, mute and volume; plays the clip from its
// start, stops, or plays a further clip once on top. Mute keeps playback going, silently.
#include <string>

#include "platform/component.h"

namespace engine {

class AudioSource : public Component {
public:
    explicit AudioSource(std::string channelName = "audio")
        : channelName_(std::move(channelName)) {}

    std::string clip;  // resource path, "Audio/Music/Main"
    bool loop = false;

    void play();
    void stop();
    void playOneShot(const std::string& oneShotClip);

    bool mute() const { return mute_; }
    void setMute(bool mute);
    float volume() const { return volume_; }
    void setVolume(float volume);

protected:
    void onCreate() override;

private:
    int channel();
    std::string channelName_;
    int channel_ = -1;
    bool mute_ = false;
    float volume_ = 1;
};

}  // namespace engine
