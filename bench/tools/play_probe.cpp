// Loaded into a program with LD_PRELOAD, it plays and measures the program's window as it runs,
// with no flag or hook of the program's own: the game and the bare window are measured alike.
//
// Between two presents it records the presenting thread's CPU time, the whole process's CPU time,
// the wall time, the wall time spent sleeping in SDL_Delay and in SDL_RenderPresent (where the
// GL driver finishes the frame: on a GPU that work is the GPU's), and the heap allocations made by
// every thread (malloc, calloc, realloc and the aligned kinds, and operator new, which lands in
// them), and those our own program's code asked for: called from the main executable, or through
// the C++ library from it (with LOVELINES_PROBE_ATTRIBUTE set, the stack is walked past the C++
// library to see whose request it was; that costs time, so such a run is not timed). A library
// that allocates for its own ends (SDL, the GL driver) counts as a library even when our code
// called it. Taps are pressed into the event queue
// as mouse clicks. After the last frame it writes one line a frame and ends the process.
//
//   LOVELINES_PROBE_OUT     the file for the figures (required; without it the probe only counts)
//   LOVELINES_PROBE_FRAMES  frames to run (default 600)
//   LOVELINES_PROBE_TAPS    "EVERY X,Y X,Y ...": a tap every EVERY frames, at the listed points
//                           (fractions of the window) in turn; none when unset
//   LOVELINES_PROBE_ATTRIBUTE  walk the stacks (see above)
//   LOVELINES_PROBE_NO_SLEEP   SDL_Delay returns at once and the clocks SDL reads to the program
//                           move on by what it asked for, so the program's frame times are
//                           those of a player's 60 frames a second and the run takes only its
//                           work's time
//   LOVELINES_PROBE_STOP_FILE, LOVELINES_PROBE_STOP_WORD   the run ends a second after that file
//                           holds that word (looked for on a thread of the probe's, twice a
//                           second), or after its frames, whichever comes first
//   LOVELINES_PROBE_SHOT    the last frame as a picture (PNG or BMP), to see where the run ended
//   LOVELINES_PROBE_WHERE   a file for where our code asked for each allocation: one line each,
//                           the frame, 1 on the presenting thread, and the calling address as an
//                           offset into the program (for addr2line), to find the ones to remove
#include <SDL.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

std::atomic<unsigned long> allCount{0}, mainCount{0}, oursCount{0};
bool attribute = false;
bool ready = false;  // set once the constructor has run: before it nothing is walked
pthread_t presenter{};
std::atomic<bool> havePresenter{false};

// Where code lies: the main executable's (ours), and what passes a request on without making
// it (the C++ library's `new` and strings, and this probe); the rest is the libraries'.
enum class Code { Library, Program, PassesOn };
struct Range {
    uintptr_t from, to;
    Code code;
};
Range ranges[64];
int rangeCount = 0;
bool firstObject = true;
uintptr_t programBase = 0;

struct Where {
    int frame;
    bool presenting;
    uintptr_t offset;
};
constexpr unsigned kMostWheres = 1u << 16;
Where* wheres = nullptr;  // with LOVELINES_PROBE_WHERE
std::atomic<unsigned> whereCount{0};
int framesDone = 0;

int findCode(dl_phdr_info* info, size_t, void* probe) {
    Code code = Code::Library;
    const char* name = info->dlpi_name ? info->dlpi_name : "";
    bool holdsProbe = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        uintptr_t from = info->dlpi_addr + ph.p_vaddr;
        auto p = reinterpret_cast<uintptr_t>(probe);
        if (ph.p_type == PT_LOAD && p >= from && p < from + ph.p_memsz) holdsProbe = true;
    }
    if (firstObject)
        code = Code::Program, programBase = info->dlpi_addr;
    else if (holdsProbe || std::strstr(name, "libstdc++"))
        code = Code::PassesOn;
    firstObject = false;
    if (code == Code::Library) return 0;
    for (int i = 0; i < info->dlpi_phnum && rangeCount < 64; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_LOAD && (ph.p_flags & PF_X))
            ranges[rangeCount++] = {info->dlpi_addr + ph.p_vaddr,
                                    info->dlpi_addr + ph.p_vaddr + ph.p_memsz, code};
    }
    return 0;
}
Code codeAt(void* address) {
    auto a = reinterpret_cast<uintptr_t>(address);
    for (int i = 0; i < rangeCount; ++i)
        if (a >= ranges[i].from && a < ranges[i].to) return ranges[i].code;
    return Code::Library;
}

__thread bool walking __attribute__((tls_model("initial-exec"))) = false;

void noteWhere(void* at, bool presenting) {
    if (!wheres) return;
    const unsigned i = whereCount.fetch_add(1, std::memory_order_relaxed);
    if (i < kMostWheres)
        wheres[i] = {__atomic_load_n(&framesDone, __ATOMIC_RELAXED), presenting,
                     reinterpret_cast<uintptr_t>(at) - programBase};
}

// Counts one allocation; `caller` is the code that called the allocator.
void count(void* caller) {
    allCount.fetch_add(1, std::memory_order_relaxed);
    const bool presenting =
        havePresenter.load(std::memory_order_relaxed) && pthread_equal(pthread_self(), presenter);
    if (presenting) mainCount.fetch_add(1, std::memory_order_relaxed);
    Code code = codeAt(caller);
    if (code == Code::Program) {
        oursCount.fetch_add(1, std::memory_order_relaxed);
        noteWhere(caller, presenting);
        return;
    }
    if (code == Code::Library || !attribute || !ready || walking) return;
    // Asked through the C++ library: the first frame past it decides whose request it was.
    walking = true;
    void* frames[24];
    int n = backtrace(frames, 24);
    for (int i = 0; i < n; ++i) {
        Code at = codeAt(frames[i]);
        if (at == Code::PassesOn) continue;
        if (at == Code::Program) {
            oursCount.fetch_add(1, std::memory_order_relaxed);
            noteWhere(frames[i], presenting);
        }
        break;
    }
    walking = false;
}

double now(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Frame {
    float mainCpu, processCpu, wall, slept, presenting;
    unsigned allocs, mainAllocs, oursAllocs;
    bool tapped;
    unsigned rssKB;  // sampled every 30 frames
};
Frame* frames = nullptr;
int framesWanted = 600;
double lastMain = 0, lastProcess = 0, lastWall = 0, slept = 0, presenting = 0;
unsigned long lastAll = 0, lastMainCount = 0, lastOurs = 0;
bool tappedThisFrame = false;

int tapEvery = 0;
float tapPoints[16][2];
int tapPointCount = 0, tapsMade = 0;
int pendingRelease = 0;  // 1: the release goes out in the next frame's events
float releaseAt[2];
Uint32 windowId = 0;
bool noSleep = false;
Uint64 skippedMs = 0;

void parseTaps(const char* taps) {
    char* end = nullptr;
    tapEvery = static_cast<int>(std::strtol(taps, &end, 10));
    while (end && *end && tapPointCount < 16) {
        float x = std::strtof(end, &end);
        if (!end || *end != ',') break;
        float y = std::strtof(end + 1, &end);
        tapPoints[tapPointCount][0] = x;
        tapPoints[tapPointCount][1] = y;
        ++tapPointCount;
    }
    if (tapPointCount == 0) {
        tapPoints[0][0] = tapPoints[0][1] = 0.5f;
        tapPointCount = 1;
    }
}

// Whether the stop file holds the stop word, read without the heap.
bool fileHolds(const char* file, const char* word) {
    int fd = open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    static char buffer[65536];
    const size_t w = std::strlen(word);
    size_t kept = 0;
    bool found = false;
    for (;;) {
        ssize_t n = read(fd, buffer + kept, sizeof buffer - kept - 1);
        if (n <= 0) break;
        size_t have = kept + static_cast<size_t>(n);
        buffer[have] = 0;
        if (memmem(buffer, have, word, w)) {
            found = true;
            break;
        }
        kept = have >= w ? w - 1 : have;  // a word cut by the chunk's end
        std::memmove(buffer, buffer + have - kept, kept);
    }
    close(fd);
    return found;
}

// The resident set now, read without the heap.
unsigned residentKB() {
    int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[128];
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return 0;
    text[n] = 0;
    char* after = nullptr;
    std::strtoul(text, &after, 10);  // the size; the resident set comes next
    return static_cast<unsigned>(std::strtoul(after, nullptr, 10) *
                                 static_cast<unsigned long>(sysconf(_SC_PAGESIZE)) / 1024);
}
unsigned lastResidentKB = 0;

std::atomic<bool> stopSeen{false};
int stopAt = -1;

void* watchStopFile(void*) {
    const char* file = std::getenv("LOVELINES_PROBE_STOP_FILE");
    const char* word = std::getenv("LOVELINES_PROBE_STOP_WORD");
    while (!fileHolds(file, word)) usleep(500 * 1000);
    stopSeen.store(true);
    return nullptr;
}

__attribute__((constructor)) void start() {
    dl_iterate_phdr(findCode, reinterpret_cast<void*>(&count));
    attribute = std::getenv("LOVELINES_PROBE_ATTRIBUTE") != nullptr;
    if (const char* f = std::getenv("LOVELINES_PROBE_FRAMES")) framesWanted = std::atoi(f);
    if (framesWanted < 1) framesWanted = 1;
    if (const char* t = std::getenv("LOVELINES_PROBE_TAPS")) parseTaps(t);
    noSleep = std::getenv("LOVELINES_PROBE_NO_SLEEP") != nullptr;
    frames = static_cast<Frame*>(__libc_calloc(static_cast<size_t>(framesWanted), sizeof(Frame)));
    if (std::getenv("LOVELINES_PROBE_WHERE"))
        wheres = static_cast<Where*>(__libc_calloc(kMostWheres, sizeof(Where)));
    if (attribute) {
        // The first walk loads the unwinder, which allocates: done here, before anything counts.
        walking = true;
        void* warm[4];
        backtrace(warm, 4);
        walking = false;
    }
    if (std::getenv("LOVELINES_PROBE_STOP_FILE") && std::getenv("LOVELINES_PROBE_STOP_WORD")) {
        pthread_t watcher;
        if (pthread_create(&watcher, nullptr, watchStopFile, nullptr) == 0) pthread_detach(watcher);
    }
    ready = true;
}

void finish() {
    const char* out = std::getenv("LOVELINES_PROBE_OUT");
    if (FILE* f = out ? std::fopen(out, "w") : nullptr) {
        long peakKB = 0;
        if (FILE* status = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, status))
                if (std::strncmp(line, "VmHWM:", 6) == 0) peakKB = std::atol(line + 6);
            std::fclose(status);
        }
        std::fprintf(f, "peak_kb %ld\n", peakKB);
        std::fprintf(f, "stop_word_seen %d\n", stopSeen.load() ? 1 : 0);
        std::fprintf(f,
                     "# main_cpu_s process_cpu_s wall_s slept_s presenting_s allocs main_allocs "
                     "ours tap rss_kb\n");
        for (int i = 0; i < framesDone; ++i) {
            const Frame& fr = frames[i];
            std::fprintf(f, "%.7f %.7f %.7f %.7f %.7f %u %u %u %d %u\n", fr.mainCpu, fr.processCpu,
                         fr.wall, fr.slept, fr.presenting, fr.allocs, fr.mainAllocs, fr.oursAllocs,
                         fr.tapped ? 1 : 0, fr.rssKB);
        }
        std::fclose(f);
    }
    const char* where = std::getenv("LOVELINES_PROBE_WHERE");
    if (FILE* f = where && wheres ? std::fopen(where, "w") : nullptr) {
        const unsigned n = std::min(whereCount.load(), kMostWheres);
        for (unsigned i = 0; i < n; ++i)
            std::fprintf(f, "%d %d 0x%lx\n", wheres[i].frame, wheres[i].presenting ? 1 : 0,
                         static_cast<unsigned long>(wheres[i].offset));
        std::fclose(f);
    }
    _exit(0);
}

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

SDL_Event click(Uint32 type, float fx, float fy) {
    SDL_Event e{};
    int w = 540, h = 960;
    if (SDL_Window* window = real<SDL_Window* (*)(Uint32)>("SDL_GetWindowFromID")(windowId))
        real<void (*)(SDL_Window*, int*, int*)>("SDL_GetWindowSize")(window, &w, &h);
    e.type = type;
    e.button.windowID = windowId;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(fx * static_cast<float>(w));
    e.button.y = static_cast<Sint32>(fy * static_cast<float>(h));
    return e;
}

void shoot(SDL_Renderer* renderer) {
    const char* file = std::getenv("LOVELINES_PROBE_SHOT");
    if (!file) return;
    int w = 0, h = 0;
    real<int (*)(SDL_Renderer*, int*, int*)>("SDL_GetRendererOutputSize")(renderer, &w, &h);
    SDL_Surface* shot = real<SDL_Surface* (*)(Uint32, int, int, int, Uint32)>(
        "SDL_CreateRGBSurfaceWithFormat")(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return;
    if (real<int (*)(SDL_Renderer*, const SDL_Rect*, Uint32, void*, int)>("SDL_RenderReadPixels")(
            renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0) {
        // A PNG when asked for and the program has SDL_image loaded, else a BMP.
        using SavePng = int (*)(SDL_Surface*, const char*);
        const size_t length = std::strlen(file);
        auto png = length > 4 && std::strcmp(file + length - 4, ".png") == 0
                       ? reinterpret_cast<SavePng>(dlsym(RTLD_DEFAULT, "IMG_SavePNG"))
                       : nullptr;
        if (png) {
            png(shot, file);
        } else if (SDL_RWops* out = real<SDL_RWops* (*)(const char*, const char*)>(
                       "SDL_RWFromFile")(file, "wb")) {
            real<int (*)(SDL_Surface*, SDL_RWops*, int)>("SDL_SaveBMP_RW")(shot, out, 1);
        }
    }
    real<void (*)(SDL_Surface*)>("SDL_FreeSurface")(shot);
}

}  // namespace

extern "C" {

void* malloc(size_t size) {
    count(__builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    count(__builtin_return_address(0));
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    count(__builtin_return_address(0));
    return __libc_realloc(p, size);
}
void* memalign(size_t align, size_t size) {
    count(__builtin_return_address(0));
    return __libc_memalign(align, size);
}
void* aligned_alloc(size_t align, size_t size) {
    count(__builtin_return_address(0));
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, size_t align, size_t size) {
    count(__builtin_return_address(0));
    void* p = __libc_memalign(align, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }
}  // extern "C"

// Our code's `new` lands here first, so its caller is the code that asked.
void* operator new(size_t size) {
    count(__builtin_return_address(0));
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    count(__builtin_return_address(0));
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    count(__builtin_return_address(0));
    return __libc_malloc(size ? size : 1);
}
void* operator new(size_t size, std::align_val_t align) {
    count(__builtin_return_address(0));
    if (void* p = __libc_memalign(static_cast<size_t>(align), size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { __libc_free(p); }

extern "C" {

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    SDL_Window* window = real<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>(
        "SDL_CreateWindow")(title, x, y, w, h, flags);
    if (window) windowId = real<Uint32 (*)(SDL_Window*)>("SDL_GetWindowID")(window);
    return window;
}

int SDL_PollEvent(SDL_Event* event) {
    static auto poll = real<int (*)(SDL_Event*)>("SDL_PollEvent");
    if (event && pendingRelease == 1) {
        pendingRelease = 0;
        *event = click(SDL_MOUSEBUTTONUP, releaseAt[0], releaseAt[1]);
        return 1;
    }
    if (event && tapEvery > 0 && framesDone > 0 && framesDone % tapEvery == 0 && !tappedThisFrame) {
        tappedThisFrame = true;
        const float* at = tapPoints[tapsMade++ % tapPointCount];
        releaseAt[0] = at[0];
        releaseAt[1] = at[1];
        pendingRelease = 2;
        *event = click(SDL_MOUSEBUTTONDOWN, at[0], at[1]);
        return 1;
    }
    return poll(event);
}

void SDL_Delay(Uint32 ms) {
    static auto delay = real<void (*)(Uint32)>("SDL_Delay");
    if (noSleep) {
        skippedMs += ms;
        return;
    }
    double from = now(CLOCK_MONOTONIC);
    delay(ms);
    slept += now(CLOCK_MONOTONIC) - from;
}

Uint64 SDL_GetPerformanceCounter(void) {
    static auto counter = real<Uint64 (*)()>("SDL_GetPerformanceCounter");
    static auto frequency = real<Uint64 (*)()>("SDL_GetPerformanceFrequency");
    return counter() + skippedMs * frequency() / 1000;
}
Uint32 SDL_GetTicks(void) {
    static auto ticks = real<Uint32 (*)()>("SDL_GetTicks");
    return ticks() + static_cast<Uint32>(skippedMs);
}
Uint64 SDL_GetTicks64(void) {
    static auto ticks = real<Uint64 (*)()>("SDL_GetTicks64");
    return ticks() + skippedMs;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto present = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    if (framesDone + 1 == framesWanted || framesDone + 1 == stopAt) shoot(renderer);
    const double presentFrom = now(CLOCK_MONOTONIC);
    present(renderer);
    presenting += now(CLOCK_MONOTONIC) - presentFrom;
    if (!havePresenter.load()) {
        presenter = pthread_self();
        havePresenter.store(true);
    }
    double m = now(CLOCK_THREAD_CPUTIME_ID), p = now(CLOCK_PROCESS_CPUTIME_ID),
           w = now(CLOCK_MONOTONIC);
    unsigned long a = allCount.load(), mc = mainCount.load(), o = oursCount.load();
    if (lastWall > 0 && frames && framesDone < framesWanted) {
        frames[framesDone] = {static_cast<float>(m - lastMain),
                              static_cast<float>(p - lastProcess),
                              static_cast<float>(w - lastWall),
                              static_cast<float>(slept),
                              static_cast<float>(presenting),
                              static_cast<unsigned>(a - lastAll),
                              static_cast<unsigned>(mc - lastMainCount),
                              static_cast<unsigned>(o - lastOurs),
                              tappedThisFrame,
                              lastResidentKB};
        ++framesDone;
        if (pendingRelease == 2) pendingRelease = 1;
        tappedThisFrame = false;
    }
    if (framesDone % 30 == 0) lastResidentKB = residentKB();
    lastMain = m, lastProcess = p, lastWall = w, slept = 0, presenting = 0;
    lastAll = a, lastMainCount = mc, lastOurs = o;
    if (stopAt < 0 && stopSeen.load()) stopAt = framesDone + 60;
    if (framesDone >= framesWanted || (stopAt >= 0 && framesDone >= stopAt)) finish();
}

}  // extern "C"
