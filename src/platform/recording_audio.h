#pragma once
// Sound output that plays nothing and remembers what it was asked to play: the headless runner's
// audio, and the tests'.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/speech.h"

namespace engine {

class RecordingAudio : public AudioBackend {
public:
    struct Channel {
        std::string name;
        std::string clip;  // what plays now; empty when stopped
        bool loop = false;
        bool muted = false;
        float volume = 1;
        std::vector<std::string> played;  // every clip started on it, in order
    };

    int openChannel(std::string_view name) override;
    void play(int channel, std::string_view clip, bool loop) override;
    void playOnce(int channel, std::string_view clip) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume, bool muted) override;

    const std::vector<Channel>& channels() const { return channels_; }
    // The first channel of that name, or null.
    const Channel* channel(std::string_view name) const;

    // What was said aloud beside the sound; the headless scene's speech port.
    RecordingSpeech speech;

private:
    Channel* at(int channel);
    std::vector<Channel> channels_;
};

}  // namespace engine
