// The game's start as a player sees it, beside a bare SDL window program measured in the same
// run: the time from spawning the process to its first presented frame (goal: at most 1.3 times
// the bare window's; that frame must show the loading screen's pictures), and peak resident memory
// with every picture of a chapter drawn (goal: at most 60 MB above the bare window's). Each program
// is stopped right after its first present by a preloaded probe, so both are timed by the same
// means. Beside them, how many shared objects each has loaded by that first present: every one
// the game links is loaded before its main. Needs a display: scripts/bench runs this under
// xvfb-run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "child_process.h"

namespace {
namespace fs = std::filesystem;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "lovelines-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    std::string path;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

const std::vector<std::string> kProbe = {"LD_PRELOAD=" LOVELINES_FIRST_FRAME_PROBE};

// Runs `program` to its first present, untimed, and returns the shared objects it had loaded by
// then (0 when it did not get there).
double librariesAtFirstPresent(const std::vector<std::string>& program, const std::string& folder) {
    const std::string file = folder + "/libraries.txt";
    std::vector<std::string> env = kProbe;
    env.push_back("LOVELINES_PROBE_LIBRARIES=" + file);
    if (bench::runChild(program, env).exitCode != 0) return 0;
    std::ifstream in(file);
    double count = 0;
    in >> count;
    return count;
}

constexpr int kRuns = 15;

// A frame of plain fills and a line of text has a few dozen colours; a picture's gradients and
// smooth edges bring thousands.
constexpr size_t kPictureColours = 1000;

// The colours of a 32-bit BMP's pixels, or 0 when it cannot be read.
size_t distinctColours(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto at = [&](size_t offset) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[offset + i]);
        return v;
    };
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || (at(28) & 0xFFFF) != 32)
        return 0;
    std::unordered_set<uint32_t> colours;
    for (size_t p = at(10); p + 4 <= bytes.size(); p += 4) colours.insert(at(p) & 0xFFFFFF);
    return colours.size();
}

void BM_FirstFrameBesideBareWindow(benchmark::State& state) {
    if (!haveDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
    ScratchFolder save;
    const std::vector<std::string> game = {LOVELINES_GAME, "--save-dir", save.path};
    const std::vector<std::string> bare = {LOVELINES_BARE_WINDOW};
    std::vector<double> gameSeconds, bareSeconds, gameMB, bareMB;
    double gameLibraries = 0, bareLibraries = 0;
    for (auto _ : state) {
        // Once each unmeasured: the page cache and the save file are warm, as on a second start.
        ScratchFolder counts;
        gameLibraries = librariesAtFirstPresent(game, counts.path);
        bareLibraries = librariesAtFirstPresent(bare, counts.path);
        for (int i = 0; i < kRuns; ++i) {
            // In turns, so whatever else the machine does weighs on both alike.
            bench::ChildRun g = bench::runChild(game, kProbe);
            bench::ChildRun b = bench::runChild(bare, kProbe);
            if (g.exitCode != 0 || b.exitCode != 0)
                return state.SkipWithError("a program did not reach its first frame");
            gameSeconds.push_back(g.seconds);
            bareSeconds.push_back(b.seconds);
            gameMB.push_back(g.peakMB);
            bareMB.push_back(b.peakMB);
        }
    }
    // Once more, untimed, keeping that first frame: it has to show the loading screen's pictures.
    ScratchFolder shots;
    const std::string shot = shots.path + "/first.bmp";
    bench::runChild(game, {"LD_PRELOAD=" LOVELINES_PLAY_PROBE, "LOVELINES_PROBE_FRAMES=1",
                           "LOVELINES_PROBE_SHOT=" + shot});
    const size_t colours = distinctColours(shot);
    state.counters["first_frame_colours"] = static_cast<double>(colours);
    state.counters["first_frame_has_pictures"] = colours >= kPictureColours ? 1 : 0;
    const double g = median(gameSeconds), b = median(bareSeconds);
    state.counters["game_ms"] = g * 1e3;
    state.counters["bare_ms"] = b * 1e3;
    state.counters["ratio"] = b > 0 ? g / b : 0;
    state.counters["game_rss_MB"] = median(gameMB);
    state.counters["bare_rss_MB"] = median(bareMB);
    state.counters["game_libraries"] = gameLibraries;
    state.counters["bare_libraries"] = bareLibraries;
}
BENCHMARK(BM_FirstFrameBesideBareWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

// The bare window's peak, then the game's with each chapter's pictures in turn (and with every
// picture of the game), each in a process of its own.
void BM_PeakMemoryWithPictures(benchmark::State& state) {
    if (!haveDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
    double bare = 0, worst = 0, every = 0;
    int worstChapter = 0;
    for (auto _ : state) {
        bench::ChildRun b = bench::runChild({LOVELINES_BARE_WINDOW});
        if (b.exitCode != 0) return state.SkipWithError("the bare window did not run");
        bare = b.peakMB;
        for (int chapter = 1; chapter <= 9; ++chapter) {
            ScratchFolder save;
            bench::ChildRun run =
                bench::runChild({LOVELINES_PICTURE_TOUR, "--assets", LOVELINES_ASSETS, "--save-dir",
                                 save.path, "--chapter", std::to_string(chapter)});
            if (run.exitCode != 0) return state.SkipWithError("the picture tour failed");
            if (run.peakMB > worst) worst = run.peakMB, worstChapter = chapter;
        }
        ScratchFolder save;
        bench::ChildRun all = bench::runChild({LOVELINES_PICTURE_TOUR, "--assets", LOVELINES_ASSETS,
                                               "--save-dir", save.path, "--all"});
        if (all.exitCode != 0) return state.SkipWithError("the picture tour failed");
        every = all.peakMB;
    }
    state.counters["bare_MB"] = bare;
    state.counters["chapter_MB"] = worst;
    state.counters["chapter"] = worstChapter;
    state.counters["above_bare_MB"] = worst - bare;
    state.counters["every_picture_MB"] = every;
}
BENCHMARK(BM_PeakMemoryWithPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
