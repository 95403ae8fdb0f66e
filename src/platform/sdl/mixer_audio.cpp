/*
 * Plays the game's sounds through SDL_mixer, with game channel i on mixer channel i and a block of
 * shared mixer channels right after them for overlapping one-shots. Until openDevice() has run,
 * play() and stop() only edit one pending loop and setVolume() only stores values; openDevice()
 * then applies both. Once the device is open, play() replaces what its channel was playing, while
 * playOnce() leaves that running. Chunks are loaded on first use and kept until destruction; music
 * is loaded anew for each looping play.
 */
#include "platform/sdl/mixer_audio.h"

#include <SDL_mixer.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_handles.h"

namespace engine {
namespace {
using ChunkPtr = std::unique_ptr<Mix_Chunk, sdl::Deleter<Mix_FreeChunk>>;
using MusicPtr = std::unique_ptr<Mix_Music, sdl::Deleter<Mix_FreeMusic>>;

constexpr int kSharedChannels = 8;  // for one-shots, beyond one per game channel

// Rounds to the nearest mixer step: with MIX_MAX_VOLUME at 128, 0.7 gives 89.6 + 0.5, cut to 90.
int mixerVolume(float volume, bool muted) {
    return muted ? 0 : static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

struct MixerAudio::State {
    const Resources& resources;
    // Filled by the first openDevice() even if that fails, so it means "opening was tried", while
    // `open` means "it worked". play() queues a loop only while this is empty.
    std::optional<sdl::Subsystems> audio;
    bool open = false;
    // The looping clip asked for before the device opened, and its channel.
    std::string pendingMusic;
    // -1 means nothing is pending, whatever name pendingMusic still holds.
    int pendingOwner = -1;

    struct Channel {
        std::string name;
        float volume = 1;
        bool muted = false;
    };
    std::vector<Channel> channels;  // game channel i plays on mixer channel i
    // Empty until the device opens. An entry outlasts its one-shot and is overwritten when the
    // mixer channel is used again; halting a channel that has finished does nothing.
    std::vector<int> sharedOwner;   // game channel of each shared mixer channel's one-shot
    std::map<std::string, ChunkPtr, std::less<>> chunks;
    MusicPtr music;
    int musicOwner = -1;
    std::set<std::string, std::less<>> reported;

    explicit State(const Resources& r) : resources(r) {}

    // Logs a clip's first problem only, since emplace() succeeds once per name.
    void report(std::string_view clip, const std::string& problem) {
        if (reported.emplace(clip).second) log("Sound \"" + std::string(clip) + "\" " + problem);
    }

    std::optional<std::string> path(std::string_view clip) {
        auto found = resources.audioPath(clip);
        if (!found) report(clip, "not found in " + resources.dataFolder() + "; it plays nothing");
        return found;
    }

    // A clip that fails to load is stored as null, so later calls return null without trying the
    // disk again.
    Mix_Chunk* chunk(std::string_view clip) {
        if (auto it = chunks.find(clip); it != chunks.end()) return it->second.get();
        auto file = path(clip);
        ChunkPtr loaded(file ? Mix_LoadWAV(file->c_str()) : nullptr);
        if (file && !loaded) report(clip, "cannot be read: " + std::string(Mix_GetError()));
        return chunks.emplace(std::string(clip), std::move(loaded)).first->second.get();
    }

    int mixerChannels() const { return static_cast<int>(channels.size()) + kSharedChannels; }
    bool valid(int channel) const {
        return open && channel >= 0 && channel < static_cast<int>(channels.size());
    }
    int volumeOf(int channel) const {
        return mixerVolume(channels[channel].volume, channels[channel].muted);
    }

    // What play() started on the channel: its own mixer channel, or the music it holds.
    void haltMain(int channel) {
        Mix_HaltChannel(channel);
        if (musicOwner == channel) {
            Mix_HaltMusic();
            music.reset();
            musicOwner = -1;
        }
    }

    void stopOneShots(int channel) {
        for (size_t i = 0; i < sharedOwner.size(); ++i)
            if (sharedOwner[i] == channel) Mix_HaltChannel(static_cast<int>(channels.size() + i));
    }
};

MixerAudio::MixerAudio(const Resources& resources, Opening opening)
    : state_(std::make_unique<State>(resources)) {
    if (opening == Opening::Now) openDevice();
}

void MixerAudio::openDevice() {
    State& s = *state_;
    if (s.audio) return;
    s.audio.emplace(SDL_INIT_AUDIO);
    if (!s.audio->ok()) {
        log("No sound (" + sdl::lastError() + "); the game plays silently");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("No sound device (" + std::string(Mix_GetError()) + "); the game plays silently");
        Mix_Quit();
        return;
    }
    s.open = true;
    Mix_AllocateChannels(s.mixerChannels());
    // Keeps the game channels out of reach of playOnce(), whose -1 picks among unreserved channels
    // only.
    Mix_ReserveChannels(static_cast<int>(s.channels.size()));
    s.sharedOwner.assign(kSharedChannels, -1);
    for (size_t i = 0; i < s.channels.size(); ++i)
        Mix_Volume(static_cast<int>(i), s.volumeOf(static_cast<int>(i)));
    // Must come after `open` and the channel setup, because play() ignores the call while the
    // device is not open. The exchanged string lives until play() returns, so its view stays good.
    if (s.pendingOwner >= 0) play(s.pendingOwner, std::exchange(s.pendingMusic, {}), true);
    s.pendingOwner = -1;
}

// Music and chunks are freed before the mixer closes, not left to State's destructor, which runs
// after this body. With no open device nothing was loaded.
MixerAudio::~MixerAudio() {
    State& s = *state_;
    if (!s.open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    s.music.reset();
    s.chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
}

bool MixerAudio::hasDevice() const { return state_->open; }

int MixerAudio::openChannel(std::string_view name) {
    State& s = *state_;
    int id = static_cast<int>(s.channels.size());
    s.channels.push_back({std::string(name)});
    // With three channels the shared ones are 3 to 10; the new channel takes 3 and they become 4
    // to 11.
    if (s.open) {
        // The shared channels move up by one to make room; their one-shots end.
        for (int i = 0; i < kSharedChannels; ++i) Mix_HaltChannel(id + i);
        Mix_AllocateChannels(s.mixerChannels());
        Mix_ReserveChannels(static_cast<int>(s.channels.size()));
        s.sharedOwner.assign(kSharedChannels, -1);
    }
    return id;
}

void MixerAudio::play(int channel, std::string_view clip, bool loop) {
    State& s = *state_;
    if (!s.audio && channel >= 0 && channel < static_cast<int>(s.channels.size())) {
        if (loop) {
            s.pendingMusic = clip;
            s.pendingOwner = channel;
        } else if (s.pendingOwner == channel) {
            // A clip played once takes the channel over from its pending loop, but is not itself
            // kept for later.
            s.pendingOwner = -1;
        }
        return;
    }
    if (!s.valid(channel)) return;
    // Comes before the clip is looked up, so a missing clip still silences the channel.
    s.haltMain(channel);
    if (loop) {
        auto file = s.path(clip);
        if (!file) return;
        s.music.reset(Mix_LoadMUS(file->c_str()));
        if (!s.music) {
            s.report(clip, "cannot be read: " + std::string(Mix_GetError()));
            return;
        }
        s.musicOwner = channel;
        Mix_VolumeMusic(s.volumeOf(channel));
        Mix_PlayMusic(s.music.get(), -1);
        return;
    }
    if (Mix_Chunk* chunk = s.chunk(clip)) {
        Mix_Volume(channel, s.volumeOf(channel));
        Mix_PlayChannel(channel, chunk, 0);
    }
}

void MixerAudio::playOnce(int channel, std::string_view clip) {
    State& s = *state_;
    if (!s.valid(channel)) return;
    Mix_Chunk* chunk = s.chunk(clip);
    if (!chunk) return;
    // Mixer channels past the reserved ones are the shared ones; -1 picks a free one.
    int on = Mix_PlayChannel(-1, chunk, 0);
    if (on < 0) return;  // every shared channel busy: this one-shot is dropped
    // Set after starting, as only then is the picked channel known; its last one-shot may have
    // left another volume.
    Mix_Volume(on, s.volumeOf(channel));
    // With three game channels, mixer channel 5 is shared slot 2.
    s.sharedOwner[static_cast<size_t>(on) - s.channels.size()] = channel;
}

void MixerAudio::stop(int channel) {
    State& s = *state_;
    // Done before the valid() check, so a pending loop can be cancelled while there is no device.
    if (s.pendingOwner == channel) s.pendingOwner = -1;
    if (!s.valid(channel)) return;
    s.haltMain(channel);
    s.stopOneShots(channel);
}

void MixerAudio::setVolume(int channel, float volume, bool muted) {
    State& s = *state_;
    // Checks the range itself instead of calling valid(), so the volume is stored without a device
    // too.
    if (channel < 0 || channel >= static_cast<int>(s.channels.size())) return;
    s.channels[channel].volume = volume;
    s.channels[channel].muted = muted;
    if (!s.open) return;
    int level = s.volumeOf(channel);
    Mix_Volume(channel, level);
    if (s.musicOwner == channel) Mix_VolumeMusic(level);
    for (size_t i = 0; i < s.sharedOwner.size(); ++i)
        if (s.sharedOwner[i] == channel) Mix_Volume(static_cast<int>(s.channels.size() + i), level);
}

}  // namespace engine
