// The chapter script's costs: parse throughput over the shipped chapters beside memchr counting
// the newlines of the same bytes (the goal is at least a quarter of memchr's speed, from cold
// memory), the load of a 100 KB chapter from disk, and heap allocations per frame on the story
// screen while idle and while typing (the goal is none). This binary replaces the global operator
// new to count allocations.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "design/game_setup.h"
#include "platform/desktop_application.h"
#include "platform/log.h"
#include "platform/recording_audio.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/store/memory_store.h"
#include "story/dialogue_manager.h"
#include "story/dialogue_parser.h"
#include "story/script_reader.h"

#include "allocation_counter.h"

namespace {
namespace fs = std::filesystem;

// The shipped chapters, every language's, one after the other and again until the text holds
// `atLeastBytes`: the parser reads what the game reads, in the proportions the game has it.
std::string shippedChapters(size_t atLeastBytes) {
    std::string once;
    for (const auto& language : fs::directory_iterator(LOVELINES_ASSETS "/Scripts")) {
        for (int chapter = 1; chapter <= 9; ++chapter) {
            std::ifstream in(language.path() / ("Dialogue" + std::to_string(chapter) + ".txt"),
                             std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            if (!text.empty() && text.back() != '\n') text += '\n';
            once += text;
        }
    }
    std::string out;
    if (once.empty()) return out;
    out.reserve(atLeastBytes + once.size());
    while (out.size() < atLeastBytes) out += once;
    return out;
}

const std::string& bigScript() {
    static const std::string script = shippedChapters(64u << 20);
    return script;
}

size_t countNewlines(std::string_view text) {
    size_t n = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while ((p = static_cast<const char*>(std::memchr(p, '\n', end - p)))) {
        ++n;
        ++p;
    }
    return n;
}

double secondsOf(const auto& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both over the same bytes in every iteration, so the ratio compares like with like; the
// fastest run of each counts, as the least disturbed by whatever else the machine does. Cold,
// every parse starts from fresh memory the system has to hand out, as the game's first load
// does (its allocator gives large blocks back when they are freed, here as in the game); with
// `warm`, the records go into a list that keeps its memory from the previous parse, as the
// loader's does from one chapter to the next.
void parseBesideMemchr(benchmark::State& state, bool warm) {
    const std::string& script = bigScript();
    if (script.empty()) return state.SkipWithError("no shipped chapters in " LOVELINES_ASSETS);
    double parseSeconds = 1e9, memchrSeconds = 1e9;
    std::vector<lovelines::DialogueLine> kept;
    for (auto _ : state) {
        size_t newlines = 0;
        memchrSeconds =
            std::min(memchrSeconds, secondsOf([&] { newlines = countNewlines(script); }));
        std::vector<lovelines::DialogueLine> fresh;
        std::vector<lovelines::DialogueLine>& lines = warm ? kept : fresh;
        lines.clear();
        parseSeconds = std::min(parseSeconds, secondsOf([&] {
                                    auto error = lovelines::script::parse(script, lines);
                                    benchmark::DoNotOptimize(error);
                                }));
        if (lines.size() != newlines) state.SkipWithError("the parse stopped early");
        benchmark::DoNotOptimize(lines.data());
    }
    double megabytes = static_cast<double>(script.size()) / 1e6;
    state.counters["script_MB"] = megabytes;
    state.counters["parse_MB/s"] = megabytes / parseSeconds;
    state.counters["memchr_MB/s"] = megabytes / memchrSeconds;
    state.counters["ratio_of_memchr"] = memchrSeconds / parseSeconds;
}
void BM_ParseBesideMemchrCold(benchmark::State& state) { parseBesideMemchr(state, false); }
void BM_ParseBesideMemchrWarm(benchmark::State& state) { parseBesideMemchr(state, true); }
BENCHMARK(BM_ParseBesideMemchrCold)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_ParseBesideMemchrWarm)->Unit(benchmark::kMillisecond)->Iterations(12);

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
    void write(const std::string& relative, const std::string& text) const {
        fs::create_directories(fs::path(path + "/" + relative).parent_path());
        std::ofstream(path + "/" + relative, std::ios::binary) << text;
    }
    std::string path;
};

void BM_LoadChapter100KB(benchmark::State& state) {
    ScratchFolder folder;
    std::string script = shippedChapters(100 * 1024);
    folder.write("Dialogue1.txt", script);
    lovelines::DialogueParser parser;
    for (auto _ : state) {
        parser.lines.clear();
        if (!parser.LoadDialogue(folder.path + "/Dialogue1.txt")) state.SkipWithError("no load");
        benchmark::DoNotOptimize(parser.lines.data());
    }
    state.counters["records"] = static_cast<double>(parser.lines.size());
}
BENCHMARK(BM_LoadChapter100KB)->Unit(benchmark::kMicrosecond);

// The story screen playing a chapter of two long lines, on in-memory ports.
class StoryScreen {
public:
    StoryScreen()
        : application({folder.path, folder.path, folder.path}),
          resources(folder.path),
          scene({&application, &audio, &resources, &random, nullptr, &store}) {
        std::string line(400, 'a');
        folder.write("Scripts/English/Dialogue1.txt",
                     "BG;1\nAlex;" + line + ";1;L;Dialogue\nBlake;" + line + ";1;R;Dialogue\n");
        previousSink = engine::setLogSink([](std::string_view) {});
        lovelines::design::StartOptions options;
        options.chapter = 1;
        lovelines::design::buildGame(scene, options);
        frames(2);
    }
    ~StoryScreen() { engine::setLogSink(previousSink); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0 / 60);
    }
    void tap() {
        scene.input().pointerPressed = true;
        frames(1);
        scene.input().pointerReleased = true;
        frames(1);
    }
    lovelines::DialogueManager* player() { return scene.findOfType<lovelines::DialogueManager>(); }

    ScratchFolder folder;
    engine::DesktopApplication application;
    engine::RecordingAudio audio;
    engine::Resources resources;
    engine::Random random{7};
    engine::MemoryStore store;
    engine::Scene scene;
    engine::LogSink previousSink;
};

void reportAllocationsPerFrame(benchmark::State& state, StoryScreen& story, bool whileTyping) {
    uint64_t counted = 0, frames = 0;
    for (auto _ : state) {
        uint64_t before = allocations.load();
        story.frames(1);
        counted += allocations.load() - before;
        ++frames;
        if (whileTyping && !story.player()->isTyping) {
            state.PauseTiming();
            story.tap();  // the next long line; its first frames start the run
            story.frames(1);
            state.ResumeTiming();
        }
    }
    state.counters["allocations_per_frame"] = static_cast<double>(counted) / frames;
}

void BM_StoryFrameIdle(benchmark::State& state) {
    StoryScreen story;
    while (story.player()->isTyping) story.frames(1);
    reportAllocationsPerFrame(state, story, false);
}
BENCHMARK(BM_StoryFrameIdle)->Iterations(600);

void BM_StoryFrameTyping(benchmark::State& state) {
    StoryScreen story;
    // A few steps first: the clock's lists of waits grow to their working size once.
    story.frames(10);
    reportAllocationsPerFrame(state, story, true);
}
BENCHMARK(BM_StoryFrameTyping)->Iterations(600);

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // as the game does
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
