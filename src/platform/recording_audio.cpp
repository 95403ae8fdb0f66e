/*
 * Records sound requests per channel instead of playing them. openChannel hands out indexes into
 * channels_, and the play, stop and volume calls go through at(), which turns an unknown number
 * into null so that the request is dropped.
 */
#include "platform/recording_audio.h"

namespace engine {

int RecordingAudio::openChannel(std::string_view name) {
    Channel made;
    made.name = std::string(name);
    channels_.push_back(std::move(made));
    return static_cast<int>(channels_.size()) - 1;
}

// The pointer lasts only until the next openChannel, which may reallocate the vector.
RecordingAudio::Channel* RecordingAudio::at(int channel) {
    if (channel < 0 || static_cast<size_t>(channel) >= channels_.size()) return nullptr;
    return &channels_[static_cast<size_t>(channel)];
}

void RecordingAudio::play(int channel, std::string_view clip, bool loop) {
    if (auto* c = at(channel)) {
        c->clip = std::string(clip);
        c->loop = loop;
        c->played.emplace_back(clip);
    }
}

void RecordingAudio::playOnce(int channel, std::string_view clip) {
    if (auto* c = at(channel)) {
        // A one-off sound replaces the clip recorded by play, as a channel keeps a single current
        // clip.
        c->clip = std::string(clip);
        c->loop = false;
        c->played.emplace_back(clip);
    }
}

void RecordingAudio::stop(int channel) {
    // Only clip is emptied; played keeps its history.
    if (auto* c = at(channel)) c->clip.clear();
}

void RecordingAudio::setVolume(int channel, float volume, bool muted) {
    if (auto* c = at(channel)) {
        c->volume = volume;
        c->muted = muted;
    }
}

const RecordingAudio::Channel* RecordingAudio::channel(std::string_view name) const {
    for (auto& c : channels_)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace engine
