// Frame time on the story screen with the drawing paid every frame: the headless runner's frame
// step, then the software renderer drawing the whole scene onto a surface, once the size of the
// game's window (540 x 960) and once the size of the headless canvas (1080 x 1920); the median
// and 99th percentile of the frames' CPU time on the game's thread. Each is measured while a
// line types, and while the background slides (the story screen's transition). The game in its
// own window, every thread counted, is bench_window_play's.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "design/game_setup.h"
#include "platform/desktop_application.h"
#include "platform/log.h"
#include "platform/recording_audio.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/store/memory_store.h"
#include "platform/ui.h"
#include "story/dialogue_manager.h"
#include "ui/motion/transitions.h"

namespace {
namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60;

double secondsOf(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The story screen of chapter 1, as the game builds it from the shipped data, drawn every frame
// onto an off-screen surface in software.
class DrawnStoryScreen {
public:
    DrawnStoryScreen(int width, int height)
        : scratch_(makeScratch()),
          application({LOVELINES_ASSETS, LOVELINES_ASSETS "/Scripts", scratch_}),
          resources(LOVELINES_ASSETS),
          scene({&application, &audio, &resources, &random, nullptr, &store}) {
        previousSink_ = engine::setLogSink([](std::string_view) {});
        lovelines::design::StartOptions options;
        options.chapter = 1;
        lovelines::design::buildGame(scene, options);

        surface_.reset(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        if (renderer_ && ttf_.ok()) {
            draw_ = std::make_unique<engine::sdl::SceneRenderer>(
                renderer_.get(), resources,
                engine::sdl::FontPaths{LOVELINES_ASSETS "/Fonts/Body.ttf",
                                       LOVELINES_ASSETS "/Fonts/Title.ttf"});
        }
        // The warp, the first line and every picture's first raster are behind us.
        for (int i = 0; i < 30; ++i) frame();
    }
    ~DrawnStoryScreen() {
        draw_.reset();
        renderer_.reset();
        engine::setLogSink(previousSink_);
        std::error_code ec;
        fs::remove_all(scratch_, ec);
    }

    bool ready() const { return draw_ && player(); }
    lovelines::DialogueManager* player() const {
        return scene.findOfType<lovelines::DialogueManager>();
    }

    // One frame, drawn; its time in seconds.
    double frame() {
        const clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
        const double start = secondsOf(clock);
        scene.frame(kFrame);
        if (draw_) {
            draw_->draw(scene);
            SDL_RenderFlush(renderer_.get());
        }
        return secondsOf(clock) - start;
    }
    // A tap: pressed in one frame, released in the next, both timed.
    void tap(std::vector<double>& times) {
        scene.input().pointerPressed = scene.input().pointerHeld = true;
        times.push_back(frame());
        scene.input().pointerReleased = true;
        scene.input().pointerHeld = false;
        times.push_back(frame());
    }

private:
    static std::string makeScratch() {
        std::string pattern = (fs::temp_directory_path() / "lovelines-bench-XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern : fs::temp_directory_path().string();
    }
    std::string scratch_;

public:
    engine::DesktopApplication application;
    engine::RecordingAudio audio;
    engine::Resources resources;
    engine::Random random{7};
    engine::MemoryStore store;
    engine::Scene scene;

private:
    engine::LogSink previousSink_;
    engine::sdl::TtfLibrary ttf_;
    engine::sdl::SurfacePtr surface_;
    engine::sdl::RendererPtr renderer_;
    std::unique_ptr<engine::sdl::SceneRenderer> draw_;
};

void report(benchmark::State& state, std::vector<double> seconds) {
    if (seconds.empty()) return state.SkipWithError("no frames measured");
    std::sort(seconds.begin(), seconds.end());
    auto at = [&](double q) { return seconds[static_cast<size_t>(q * (seconds.size() - 1))]; };
    state.counters["p50_ms"] = at(0.50) * 1e3;
    state.counters["p99_ms"] = at(0.99) * 1e3;
    state.counters["max_ms"] = seconds.back() * 1e3;
    state.counters["frames"] = static_cast<double>(seconds.size());
}

constexpr size_t kFrames = 600;  // 10 s of game time

bool unusable(benchmark::State& state, const DrawnStoryScreen& story) {
    if (story.ready()) return false;
    state.SkipWithError("cannot draw off screen");
    return true;
}

// The player reads along: each line types to its end, then a tap plays the next.
void BM_StoryFrameTyping(benchmark::State& state) {
    DrawnStoryScreen story(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (unusable(state, story)) return;
    std::vector<double> times;
    for (auto _ : state) {
        while (times.size() < kFrames) {
            lovelines::DialogueManager* player = story.player();
            if (!player || player->playerTalking) break;  // a choice waits: no more typing here
            if (player->isTyping || player->isAnimationPlaying) {
                times.push_back(story.frame());
            } else {
                story.tap(times);
            }
        }
    }
    report(state, times);
}

// The background slides from one side to the other and back, the line already on screen.
void BM_StoryFrameTransition(benchmark::State& state) {
    DrawnStoryScreen story(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (unusable(state, story)) return;
    lovelines::DialogueManager* player = story.player();
    while (player->isTyping) story.frame();

    // The story screen's own background turn, played one way and then back.
    lovelines::TransitionMove* slide = player->bg;
    if (!slide) return state.SkipWithError("the story screen has no background move");
    std::vector<double> times;
    bool forward = true;
    for (auto _ : state) {
        while (times.size() < kFrames) {
            if (!slide->isRunning_) {
                forward ? slide->playForward() : slide->playReverse();
                forward = !forward;
            }
            times.push_back(story.frame());
        }
    }
    report(state, times);
}

}  // namespace

// w, h, and 0: the software surface (the name the figures table reads).
void sizes(benchmark::internal::Benchmark* b) {
    b->Args({540, 960, 0})->Args({1080, 1920, 0});
    b->ArgNames({"w", "h", "window"})->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_StoryFrameTyping)->Apply(sizes);
BENCHMARK(BM_StoryFrameTransition)->Apply(sizes);

BENCHMARK_MAIN();
