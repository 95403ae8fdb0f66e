// The cost of one frame with 100 transitions running (the stage's moves, turns and fades) and
// with 100 tweens running, and the heap allocations such a frame makes (the goal is none),
// counted by replacing operator new. Starting a run allocates its one parameter record; that
// happens before the count begins.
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
#include "platform/tweens.h"
#include "platform/ui.h"
#include "ui/motion/transitions.h"

#include "allocation_counter.h"

namespace {
constexpr double kFrame = 1.0 / 60;
constexpr int kRunning = 100;

struct Stage {
    Stage() {
        engine::Object& screen = scene.create("Stage");
        screen.rect.size = {1080, 1920};
        for (int i = 0; i < kRunning; ++i) {
            engine::Object& o = screen.addChild("Item" + std::to_string(i));
            o.rect.size = {90, 90};
            o.add<engine::Image>().color = {0.9f, 0.5f, 0.6f, 1};
            items.push_back(&o);
        }
    }
    void settle() {
        for (int i = 0; i < 3; ++i) scene.frame(kFrame);  // past every onStart
    }

    engine::DesktopApplication application{{"/nonexistent", "/nonexistent", "/tmp"}};
    engine::RecordingAudio audio;
    engine::Resources resources{"/nonexistent"};
    engine::Random random{1};
    engine::Scene scene{{&application, &audio, &resources, &random}};
    std::vector<engine::Object*> items;
};

// Back and forth for ever, so every transition runs in every measured frame.
template <class T>
T& endless(engine::Object& o) {
    auto& t = o.add<T>();
    t.type = lovelines::TweenType::PingPong;
    t.oneTime = false;
    t.runOnStart = false;
    t.duration = 0.8f;
    return t;
}

void report(benchmark::State& state, uint64_t allocationsBefore) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
}

// The stage's mix: background moves, phone turns and fades.
void BM_RunningTransitions(benchmark::State& state) {
    Stage stage;
    for (int i = 0; i < kRunning; ++i) {
        engine::Object& o = *stage.items[static_cast<size_t>(i)];
        switch (i % 3) {
            case 0: {
                auto& move = endless<lovelines::TransitionMove>(o);
                move.from = {270, 0};
                move.to = {-270, 0};
                move.playForward();
                break;
            }
            case 1: {
                auto& turn = endless<lovelines::TransitionRotate>(o);
                turn.from = -90;
                turn.playForward();
                break;
            }
            default:
                endless<lovelines::TransitionAlpha>(o).playReverse();
                break;
        }
    }
    stage.settle();
    uint64_t before = allocations.load();
    for (auto _ : state) stage.scene.frame(kFrame);
    report(state, before);
}
BENCHMARK(BM_RunningTransitions);

void BM_RunningTweens(benchmark::State& state) {
    Stage stage;
    auto& tweens = stage.scene.system<engine::Tweens>();
    for (engine::Object* o : stage.items)
        tweens.scaleTo(*o, {1.1f, 1.1f, 0}, 0.2f)
            .setEase(engine::TweenEase::Linear)
            .setRepeat(engine::TweenRepeat::PingPong);
    stage.settle();
    uint64_t before = allocations.load();
    for (auto _ : state) stage.scene.frame(kFrame);
    report(state, before);
}
BENCHMARK(BM_RunningTweens);

}  // namespace

BENCHMARK_MAIN();
