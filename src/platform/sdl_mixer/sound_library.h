#pragma once
// SDL_mixer is not linked into the game: the library, and the many decoders and synthesisers it
// pulls in, would load before the first frame, and nothing is heard before it. The Mix_ functions
// the game calls open it on the first call (when the sound device opens, after the first frame)
// and go on to it from then. Without it, opening the device fails naming the library, and the
// game plays silently.
namespace engine::sdl {

inline constexpr const char* kSoundLibrary = "libSDL2_mixer-2.0.so.0";

// Names the library file the first call opens instead: for tests, before any sound is made.
void useSoundLibrary(const char* name);

}  // namespace engine::sdl
