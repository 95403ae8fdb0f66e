// Loaded into a program with LD_PRELOAD: the program's first SDL_RenderPresent goes through,
// then the process ends at once, so the time from spawning it to its exit is the time to its
// first presented frame. The game needs no flag of its own for this, and the bare window
// program is measured by the very same means. With LOVELINES_PROBE_LIBRARIES naming a file, the
// number of shared objects loaded by then (the program and this probe included) is written there.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Renderer;

namespace {
int countOne(dl_phdr_info*, size_t, void* count) {
    ++*static_cast<int*>(count);
    return 0;
}

void writeLibraryCount() {
    const char* file = std::getenv("LOVELINES_PROBE_LIBRARIES");
    if (!file || !*file) return;
    int count = 0;
    dl_iterate_phdr(countOne, &count);
    if (FILE* out = std::fopen(file, "w")) {
        std::fprintf(out, "%d\n", count);
        std::fclose(out);
    }
}
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    if (auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent")))
        real(renderer);
    writeLibraryCount();
    _exit(0);
}
