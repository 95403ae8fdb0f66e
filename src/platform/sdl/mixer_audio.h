#pragma once
// Sound through SDL_mixer. Each channel of the game (an audio source) has a mixer channel of its
// own; a clip played looping streams as the music instead (SDL_mixer has one music stream, so
// the channel that started looping last holds it). One-shots play on any free mixer channel at
// their channel's volume. Mute is volume 0: playback goes on, silently. Without a sound device
// every call does nothing. The device may be opened later than made, so that opening it does
// not hold up the first frame: until then channels and volumes are kept, and the music last
// asked for starts when it opens; one-shots asked for before are not heard. No SDL in this header.
#include <memory>

#include "platform/platform.h"

namespace engine {

class Resources;

class MixerAudio final : public AudioBackend {
public:
    enum class Opening { Now, Later };
    // Opens the default sound device now, or at openDevice(); when it cannot be opened, logs one
    // line and stays silent.
    explicit MixerAudio(const Resources& resources, Opening opening = Opening::Now);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void openDevice();  // once; later calls do nothing
    bool hasDevice() const;

    int openChannel(std::string_view name) override;
    void play(int channel, std::string_view clip, bool loop) override;
    void playOnce(int channel, std::string_view clip) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume, bool muted) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
