/*
 * Passes a component's playback on to the scene's audio through a channel that is opened once, as
 * soon as there is a scene. Without a scene, playing and stopping do nothing, while mute and
 * volume are only stored.
 */
#include "platform/audio_source.h"

#include <algorithm>

#include "platform/scene.h"

namespace engine {

void AudioSource::onCreate() { channel(); }

int AudioSource::channel() {
    if (channel_ < 0 && scene()) {
        channel_ = scene()->audio().openChannel(channelName_);
        // Hands over the mute and volume that were set before the channel existed.
        scene()->audio().setVolume(channel_, volume_, mute_);
    }
    return channel_;
}

void AudioSource::play() {
    if (!scene()) return;
    scene()->audio().play(channel(), clip, loop);
}

void AudioSource::stop() {
    if (!scene()) return;
    scene()->audio().stop(channel());
}

void AudioSource::playOneShot(const std::string& oneShotClip) {
    if (!scene()) return;
    scene()->audio().playOnce(channel(), oneShotClip);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (scene()) scene()->audio().setVolume(channel(), volume_, mute_);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (scene()) scene()->audio().setVolume(channel(), volume_, mute_);
}

}  // namespace engine
