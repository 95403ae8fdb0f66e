/*
 * Defines the SDL_mixer functions the game calls as forwarders to a library opened at run time.
 * Each one asks mixer() for the process's single Mixer, built on the first such call, and either
 * passes its arguments on or returns a fixed value. The outcome of that opening, good or bad, is
 * kept for the rest of the run.
 */
#include "platform/sdl_mixer/sound_library.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <mutex>

#include "platform/dynamic/shared_library.h"

namespace engine::sdl {
namespace {

const char* libraryName = kSoundLibrary;

// The library member stays first: members are built in declaration order, and the functions come
// from it. Forwarding a further Mix_ function takes an entry here and a definition below.
struct Mixer {
    explicit Mixer(const char* name) : library{name} {}
    SharedLibrary library;
    LIBRARY_FUNCTION(init, Mix_Init);
    LIBRARY_FUNCTION(quit, Mix_Quit);
    LIBRARY_FUNCTION(openAudio, Mix_OpenAudio);
    LIBRARY_FUNCTION(closeAudio, Mix_CloseAudio);
    LIBRARY_FUNCTION(allocateChannels, Mix_AllocateChannels);
    LIBRARY_FUNCTION(reserveChannels, Mix_ReserveChannels);
    LIBRARY_FUNCTION(volume, Mix_Volume);
    LIBRARY_FUNCTION(volumeMusic, Mix_VolumeMusic);
    LIBRARY_FUNCTION(loadWav, Mix_LoadWAV);
    LIBRARY_FUNCTION(loadMusic, Mix_LoadMUS);
    LIBRARY_FUNCTION(freeChunk, Mix_FreeChunk);
    LIBRARY_FUNCTION(freeMusic, Mix_FreeMusic);
    LIBRARY_FUNCTION(playChannel, Mix_PlayChannel);
    LIBRARY_FUNCTION(playMusic, Mix_PlayMusic);
    LIBRARY_FUNCTION(haltChannel, Mix_HaltChannel);
    LIBRARY_FUNCTION(haltMusic, Mix_HaltMusic);
};

// The library, once it has been opened and has every function; null (with SDL's error set to
// why) when it cannot be.
const Mixer* mixer() {
    static std::once_flag once;
    static const Mixer* opened = nullptr;
    // Never deleted, so a forwarder called from a destructor at program exit still finds it.
    // Threads arriving together wait for one opening, and a failed one is not tried again.
    std::call_once(once, [] { opened = new Mixer(libraryName); });
    if (opened->library.usable()) return opened;
    // Set on every failed call, so SDL_GetError() gives this reason and not an older error.
    SDL_SetError("the sound library %s", opened->library.error().c_str());
    return nullptr;
}

}  // namespace

// Has an effect only before the first Mix_ call. Only the pointer is kept, so the text must live
// until that call has read it.
void useSoundLibrary(const char* name) { libraryName = name; }

}  // namespace engine::sdl

// What the game calls, passed on to the library. Without it: nothing plays and nothing fails
// but the opening of the device.
using engine::sdl::Mixer;
using engine::sdl::mixer;

int Mix_Init(int flags) {
    const Mixer* m = mixer();
    return m ? m->init(flags) : 0;
}
void Mix_Quit() {
    if (const Mixer* m = mixer()) m->quit();
}
int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunkSize) {
    const Mixer* m = mixer();
    // SDL_mixer's own failure code, so the caller takes its usual path for a device that did not
    // open.
    return m ? m->openAudio(frequency, format, channels, chunkSize) : -1;
}
void Mix_CloseAudio() {
    if (const Mixer* m = mixer()) m->closeAudio();
}
int Mix_AllocateChannels(int count) {
    const Mixer* m = mixer();
    return m ? m->allocateChannels(count) : 0;
}
int Mix_ReserveChannels(int count) {
    const Mixer* m = mixer();
    return m ? m->reserveChannels(count) : 0;
}
int Mix_Volume(int channel, int volume) {
    const Mixer* m = mixer();
    return m ? m->volume(channel, volume) : 0;
}
int Mix_VolumeMusic(int volume) {
    const Mixer* m = mixer();
    return m ? m->volumeMusic(volume) : 0;
}
Mix_Chunk* Mix_LoadWAV(const char* file) {
    const Mixer* m = mixer();
    return m ? m->loadWav(file) : nullptr;
}
Mix_Music* Mix_LoadMUS(const char* file) {
    const Mixer* m = mixer();
    return m ? m->loadMusic(file) : nullptr;
}
void Mix_FreeChunk(Mix_Chunk* chunk) {
    if (const Mixer* m = mixer()) m->freeChunk(chunk);
}
void Mix_FreeMusic(Mix_Music* music) {
    if (const Mixer* m = mixer()) m->freeMusic(music);
}
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    const Mixer* m = mixer();
    // Stands where a channel number would be: no channel took the chunk.
    return m ? m->playChannel(channel, chunk, loops) : -1;
}
int Mix_PlayMusic(Mix_Music* music, int loops) {
    const Mixer* m = mixer();
    return m ? m->playMusic(music, loops) : -1;
}
int Mix_HaltChannel(int channel) {
    const Mixer* m = mixer();
    return m ? m->haltChannel(channel) : 0;
}
int Mix_HaltMusic() {
    const Mixer* m = mixer();
    return m ? m->haltMusic() : 0;
}
