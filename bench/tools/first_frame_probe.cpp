// Loaded into a program with LD_PRELOAD: the program's first SDL_RenderPresent goes through,
// then the process ends at once, so the time from spawning it to its exit is the time to its
// first presented frame. The game needs no flag of its own for this, and the bare window
// program is measured by the very same means.
#include <dlfcn.h>
#include <unistd.h>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    if (auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent")))
        real(renderer);
    _exit(0);
}
