// The game itself in its real window (under Xvfb: llvmpipe's OpenGL, which draws on threads of
// its own as a GPU would), played by a probe preloaded into it (tools/play_probe.cpp) that taps
// and measures every frame between two presents. The game is the shipped binary on a shipped
// chapter's English script with one of its lines made 2,000 characters long, at the fast text
// speed a player can pick. The frame-rate sleep is skipped and the game's clock moved on by it,
// so the game sees a player's 60 frames a second while the run takes only the work's time.
//
//  - Chapter: chapter 3 from its first line to its end, a tap every 16 frames (at the middle of
//    the window, or where a choice or "Continue" sits), through its background changes: the
//    main thread's part of each frame (its wall time less the present and the sleep) and its
//    CPU, the whole process's CPU and the wall time between presents, the worst of each, heap
//    allocations of every thread at malloc level, and the peak resident memory of the run beside a
//    bare SDL window's in the same run.
//  - Allocations by caller: the chapter's first 1,200 frames again, each allocation's stack
//    walked to tell our code's from the libraries' (not timed: the walk is slow).
//  - Long line: the 2,000-character line typed from its first glyph to its last, untouched.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/sqlite/sqlite_store.h"
#include "scratch_folder.h"

namespace {

constexpr int kChapter = 3;
constexpr int kLongLine = 16;  // Max's first line, on the college lawn
constexpr size_t kLongLineCharacters = 2000;
constexpr int kTapEvery = 16;
// The middle of the window (a line, and the lower of two choices), the upper choice of two or
// the middle of three, and the interlude's "Continue".
const std::string kTaps = std::to_string(kTapEvery) + " 0.5,0.51 0.5,0.405 0.5,0.88";
constexpr int kMostChapterFrames = 20000;
constexpr int kAttributedFrames = 1200;
constexpr int kBareFrames = 120;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The shipped English chapter with line `index` saying `characters` characters: the chapter's
// own words, its lines one after the other.
std::string withLongLine(const std::string& script, int index, size_t characters) {
    std::vector<std::string> lines = splitLines(script);
    std::string words;
    size_t count = 0;
    for (size_t pass = 0; count < characters; ++pass) {
        for (const std::string& line : lines) {
            size_t from = line.find(';'), to = line.find(';', from + 1);
            if (from == std::string::npos || to == std::string::npos) continue;
            if (line.rfind("Options", 0) == 0 || line.rfind("Animation", 0) == 0) continue;
            std::string text = line.substr(from + 1, to - from - 1);
            if (text.find(' ') == std::string::npos) continue;  // a number, a name
            for (size_t i = 0; i <= text.size() && count < characters; ++i) {
                char c = i == text.size() ? ' ' : text[i];
                words += c;
                count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            }
            if (count >= characters) break;
        }
        if (pass > 100) break;  // a chapter with no words
    }
    // A code point cut in two at the end is left out whole.
    while (!words.empty() && (static_cast<unsigned char>(words.back()) & 0xC0) == 0x80)
        words.pop_back();
    if (!words.empty() && (static_cast<unsigned char>(words.back()) & 0x80)) words.pop_back();
    std::vector<std::string> fields;
    std::istringstream in(lines.at(static_cast<size_t>(index)));
    for (std::string f; std::getline(in, f, ';');) fields.push_back(f);
    fields.at(1) = words;
    std::string changed;
    for (size_t i = 0; i < fields.size(); ++i) changed += (i ? ";" : "") + fields[i];
    lines.at(static_cast<size_t>(index)) = changed;
    std::string out;
    for (const std::string& line : lines) out += line + '\n';
    return out;
}

// The scripts folder (every language as shipped, English's chapter with the long line) and a
// save at the fast text speed.
struct Setup {
    Setup() {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::copy(LOVELINES_ASSETS "/Scripts", scripts.path, fs::copy_options::recursive, ec);
        const std::string chapter = "English/Dialogue" + std::to_string(kChapter) + ".txt";
        scripts.write(chapter, withLongLine(readAll(scripts.path + "/" + chapter), kLongLine,
                                            kLongLineCharacters));
        ok = !ec;
    }
    // A fresh save folder at the fast text speed.
    bool freshSave(bench::ScratchFolder& save) const {
        engine::SaveOpening opening = engine::SqliteStore::open(save.path);
        return opening.store && opening.store->setInt("TextSpeed", 2);
    }
    bench::ScratchFolder scripts;
    bool ok = false;
};

struct Frame {
    double mainCpu, processCpu, wall, slept, presenting;
    double allocs, mainAllocs, ours;
    bool tapped;
    double rssKB;
};
struct ProbeRun {
    bool ok = false;
    double peakMB = 0;
    bool stopWordSeen = false;
    std::vector<Frame> frames;
};

ProbeRun runProbed(const std::vector<std::string>& argv, std::vector<std::string> env,
                   const std::string& folder, const std::string& name) {
    const std::string out = folder + "/" + name + ".frames";
    env.push_back("LD_PRELOAD=" LOVELINES_PLAY_PROBE);
    env.push_back("LOVELINES_PROBE_OUT=" + out);
    env.push_back("LOVELINES_PROBE_NO_SLEEP=1");
    bench::ChildRun child = bench::runChild(argv, env, folder + "/" + name + ".log");
    ProbeRun run;
    std::ifstream in(out);
    std::string key;
    long peakKB = 0;
    int seen = 0;
    if (!(in >> key >> peakKB >> key >> seen)) return run;
    in.ignore(1 << 20, '\n');
    std::string comment;
    std::getline(in, comment);
    for (Frame f{}; in >> f.mainCpu >> f.processCpu >> f.wall >> f.slept >> f.presenting >>
                    f.allocs >> f.mainAllocs >> f.ours >> f.tapped >> f.rssKB;)
        run.frames.push_back(f);
    run.peakMB = std::max(static_cast<double>(peakKB) / 1024.0, child.peakMB);
    run.stopWordSeen = seen != 0;
    run.ok = child.exitCode == 0 && !run.frames.empty();
    return run;
}

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}
double mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}
template <class Field>
std::vector<double> column(const std::vector<Frame>& frames, Field field, size_t from = 0,
                           size_t to = SIZE_MAX) {
    std::vector<double> out;
    for (size_t i = from; i < frames.size() && i < to; ++i) out.push_back(frames[i].*field);
    return out;
}
// The main thread's own part of each frame: the wall time between presents less the frame-rate
// sleep and the present (where the GL driver finishes the frame, a GPU's work): the logic, the
// drawing calls, the uploads, and any wait for a picture still being made.
std::vector<double> mainThreadFrames(const std::vector<Frame>& frames, size_t from = 0,
                                     size_t to = SIZE_MAX) {
    std::vector<double> out;
    for (size_t i = from; i < frames.size() && i < to; ++i)
        out.push_back(frames[i].wall - frames[i].slept - frames[i].presenting);
    return out;
}

// The p50, p99 and worst of a column, in ms.
void spread(benchmark::State& state, const std::string& name, const std::vector<double>& seconds) {
    state.counters[name + "_p50_ms"] = quantile(seconds, 0.5) * 1e3;
    state.counters[name + "_p99_ms"] = quantile(seconds, 0.99) * 1e3;
    state.counters[name + "_max_ms"] = quantile(seconds, 1.0) * 1e3;
}

bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

std::vector<std::string> gameArguments(const Setup& setup, const std::string& save, int line) {
    std::vector<std::string> argv = {LOVELINES_GAME, "--chapter",        std::to_string(kChapter),
                                     "--scripts",    setup.scripts.path, "--save-dir",
                                     save,           "--lang",           "English"};
    if (line > 0) argv.insert(argv.end(), {"--line", std::to_string(line)});
    return argv;
}
// Ends the run a second after the chapter's end is written in the game's analytics file.
std::vector<std::string> untilChapterEnd(const std::string& save) {
    return {"LOVELINES_PROBE_STOP_FILE=" + save + "/analytics.jsonl",
            "LOVELINES_PROBE_STOP_WORD=Level_Unlocked_" + std::to_string(kChapter + 1)};
}

// The frames a tap's press or release falls in, and the two after: a new line, a choice, a
// background change. The rest are the steady frames of a line typing or waiting.
std::vector<bool> steadyFrames(const std::vector<Frame>& frames) {
    std::vector<bool> steady(frames.size(), true);
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].tapped)
            for (size_t j = i; j < frames.size() && j <= i + 3; ++j) steady[j] = false;
    return steady;
}

void BM_ChapterInWindow(benchmark::State& state) {
    if (!haveDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
    Setup setup;
    bench::ScratchFolder save, logs;
    if (!setup.ok || !setup.freshSave(save)) return state.SkipWithError("cannot set the run up");
    ProbeRun bare, game;
    for (auto _ : state) {
        bare =
            runProbed({LOVELINES_BARE_WINDOW, std::to_string(kBareFrames + 2)},
                      {"LOVELINES_PROBE_FRAMES=" + std::to_string(kBareFrames)}, logs.path, "bare");
        std::vector<std::string> env = untilChapterEnd(save.path);
        env.push_back("LOVELINES_PROBE_FRAMES=" + std::to_string(kMostChapterFrames));
        env.push_back("LOVELINES_PROBE_TAPS=" + kTaps);
        game = runProbed(gameArguments(setup, save.path, 0), env, logs.path, "chapter");
    }
    if (!bare.ok) return state.SkipWithError("the bare window did not run");
    if (!game.ok) return state.SkipWithError("the game did not run in its window");
    const auto& f = game.frames;
    spread(state, "main_cpu", column(f, &Frame::mainCpu));
    spread(state, "process_cpu", column(f, &Frame::processCpu));
    spread(state, "wall", column(f, &Frame::wall));
    spread(state, "main_frame", mainThreadFrames(f));
    spread(state, "presenting", column(f, &Frame::presenting));
    state.counters["main_frame_max_after_first_ms"] = quantile(mainThreadFrames(f, 1), 1.0) * 1e3;
    state.counters["main_frame_first_ms"] = mainThreadFrames(f, 0, 1).front() * 1e3;
    // The first frame is the start-up's, measured on its own by bench_startup.
    state.counters["main_cpu_max_after_first_ms"] =
        quantile(column(f, &Frame::mainCpu, 1), 1.0) * 1e3;
    state.counters["main_cpu_first_ms"] = f.front().mainCpu * 1e3;
    state.counters["process_cpu_mean_ms"] = mean(column(f, &Frame::processCpu)) * 1e3;
    state.counters["allocs_per_frame"] = mean(column(f, &Frame::allocs));
    state.counters["main_thread_allocs_per_frame"] = mean(column(f, &Frame::mainAllocs));
    state.counters["frames"] = static_cast<double>(f.size());
    state.counters["chapter_finished"] = game.stopWordSeen ? 1 : 0;
    state.counters["peak_MB"] = game.peakMB;
    state.counters["bare_peak_MB"] = bare.peakMB;
    state.counters["above_bare_MB"] = game.peakMB - bare.peakMB;
    state.counters["bare_process_cpu_mean_ms"] =
        mean(column(bare.frames, &Frame::processCpu)) * 1e3;
}
BENCHMARK(BM_ChapterInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ChapterAllocationsByCaller(benchmark::State& state) {
    if (!haveDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
    Setup setup;
    bench::ScratchFolder save, logs;
    if (!setup.ok || !setup.freshSave(save)) return state.SkipWithError("cannot set the run up");
    ProbeRun game;
    for (auto _ : state) {
        game = runProbed(gameArguments(setup, save.path, 0),
                         {"LOVELINES_PROBE_FRAMES=" + std::to_string(kAttributedFrames),
                          "LOVELINES_PROBE_TAPS=" + kTaps, "LOVELINES_PROBE_ATTRIBUTE=1"},
                         logs.path, "attributed");
    }
    if (!game.ok) return state.SkipWithError("the game did not run in its window");
    const std::vector<bool> steady = steadyFrames(game.frames);
    double ours = 0, oursSteady = 0, steadyCount = 0, steadyWithOurs = 0;
    for (size_t i = 1; i < game.frames.size(); ++i) {
        ours += game.frames[i].ours;
        if (!steady[i]) continue;
        ++steadyCount;
        oursSteady += game.frames[i].ours;
        steadyWithOurs += game.frames[i].ours > 0;
    }
    const double frames = static_cast<double>(game.frames.size() - 1);
    state.counters["ours_per_frame"] = ours / frames;
    state.counters["ours_per_steady_frame"] = steadyCount > 0 ? oursSteady / steadyCount : 0;
    state.counters["steady_frames"] = steadyCount;
    state.counters["steady_frames_with_ours"] = steadyWithOurs;
    state.counters["all_per_frame"] = mean(column(game.frames, &Frame::allocs, 1));
}
BENCHMARK(BM_ChapterAllocationsByCaller)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LongLineTyping(benchmark::State& state) {
    if (!haveDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
    Setup setup;
    bench::ScratchFolder save, logs;
    if (!setup.ok || !setup.freshSave(save)) return state.SkipWithError("cannot set the run up");
    // At the fast speed a glyph shows every 15 ms: the whole line in 30 s, 1,800 frames.
    constexpr int kTypingFrames = 1800;
    ProbeRun game;
    for (auto _ : state) {
        game = runProbed(gameArguments(setup, save.path, kLongLine),
                         {"LOVELINES_PROBE_FRAMES=" + std::to_string(kTypingFrames + 60)},
                         logs.path, "long-line");
    }
    if (!game.ok) return state.SkipWithError("the game did not run in its window");
    // From the line's first frames (the start-up behind) to its last glyphs.
    const size_t from = 10, to = kTypingFrames - 30;
    spread(state, "main_cpu", column(game.frames, &Frame::mainCpu, from, to));
    spread(state, "main_frame", mainThreadFrames(game.frames, from, to));
    spread(state, "process_cpu", column(game.frames, &Frame::processCpu, from, to));
    state.counters["main_cpu_first_tenth_mean_ms"] =
        mean(column(game.frames, &Frame::mainCpu, from, from + (to - from) / 10)) * 1e3;
    state.counters["main_cpu_last_tenth_mean_ms"] =
        mean(column(game.frames, &Frame::mainCpu, to - (to - from) / 10, to)) * 1e3;
    state.counters["characters"] = static_cast<double>(kLongLineCharacters);
    state.counters["peak_MB"] = game.peakMB;
}
BENCHMARK(BM_LongLineTyping)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
