// The cost of one scene frame with 1,000 idle objects (each an image and a label), and the heap
// allocations a steady frame makes (the goal is none), counted by replacing operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/desktop_application.h"
#include "platform/object.h"
#include "platform/recording_audio.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include "allocation_counter.h"

namespace {
constexpr double kFrame = 1.0 / 60;

struct IdleGame {
    explicit IdleGame(int objects, int screens) {
        for (int s = 0; s < screens; ++s) {
            engine::Object& screen = scene.create("Screen" + std::to_string(s));
            screen.rect.size = {1080, 1920};
            for (int i = 0; i < objects / screens; ++i) {
                engine::Object& o = screen.addChild("Item" + std::to_string(i));
                o.setAnchoredPosition({static_cast<float>(i % 10) * 100 - 450,
                                       static_cast<float>(i / 10) * 18 - 900});
                o.rect.size = {90, 16};
                o.add<engine::Image>().color = {0.9f, 0.5f, 0.6f, 1};
                o.add<engine::Text>().text = "Line " + std::to_string(i);
            }
        }
        for (int i = 0; i < 3; ++i) scene.frame(kFrame);  // past every onStart
    }
    engine::DesktopApplication application{{"/nonexistent", "/nonexistent", "/tmp"}};
    engine::RecordingAudio audio;
    engine::Resources resources{"/nonexistent"};
    engine::Random random{1};
    engine::Scene scene{{&application, &audio, &resources, &random}};
};

void report(benchmark::State& state, uint64_t allocationsBefore) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
}

void BM_IdleFrame(benchmark::State& state) {
    IdleGame game(1000, static_cast<int>(state.range(0)));
    uint64_t before = allocations.load();
    for (auto _ : state) game.scene.frame(kFrame);
    report(state, before);
}
BENCHMARK(BM_IdleFrame)->Arg(1)->Arg(10)->ArgName("screens");

// A press and its release in turn: the pointer is dispatched and hit-tested over every object.
void BM_FrameWithPointer(benchmark::State& state) {
    IdleGame game(1000, 10);
    uint64_t before = allocations.load();
    bool down = false;
    for (auto _ : state) {
        down = !down;
        game.scene.input().pointerPressed = down;
        game.scene.input().pointerReleased = !down;
        game.scene.frame(kFrame);
    }
    report(state, before);
}
BENCHMARK(BM_FrameWithPointer);
}  // namespace

BENCHMARK_MAIN();
