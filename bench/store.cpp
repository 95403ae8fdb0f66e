// Latency of the saved store: each write is durable before it returns, so its cost is the
// disk's (the goal: p99 at most 0.5 ms over three runs). The scratch folder is made under TMPDIR:
// point it at the disk the saves live on, as a RAM-backed /tmp hides the cost of the flush.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sqlite/sqlite_store.h"

namespace {
namespace fs = std::filesystem;

class ScratchSave {
public:
    ScratchSave() {
        std::string pattern = (fs::temp_directory_path() / "lovelines-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        if (!folder_.empty()) opening_ = engine::SqliteStore::open(folder_);
    }
    ~ScratchSave() {
        opening_.store.reset();
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }
    bool ok() const { return opening_.store && opening_.status == engine::SaveOpenStatus::Opened; }
    engine::KeyValueStore& store() { return *opening_.store; }

private:
    fs::path folder_;
    engine::SaveOpening opening_;
};

std::vector<std::string> keys(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("key" + std::to_string(i));
    return out;
}

// Runs op once per iteration and adds the median and 99th percentile to the mean.
template <class Op>
void measure(benchmark::State& state, Op op) {
    std::vector<double> micros;
    int64_t i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        op(i++);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
}

constexpr int kKeys = 100;

// Writes in three runs, each on a save of its own opened afresh, the latencies of all three
// taken together: one lucky or unlucky run does not make the figure. `write(store, i)` is one
// write.
template <class Write>
void measureWrites(benchmark::State& state, Write write) {
    constexpr int kRuns = 3, kWritesPerRun = 200;
    std::vector<double> micros, runP99;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            ScratchSave save;
            if (!save.ok()) return state.SkipWithError("cannot open a scratch save");
            std::vector<double> these;
            for (int64_t i = 0; i < kWritesPerRun; ++i) {
                const auto start = std::chrono::steady_clock::now();
                write(save.store(), i);
                these.push_back(std::chrono::duration<double, std::micro>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
            }
            std::sort(these.begin(), these.end());
            runP99.push_back(these[static_cast<size_t>(0.99 * (these.size() - 1))]);
            micros.insert(micros.end(), these.begin(), these.end());
        }
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["worst_run_p99_us"] = *std::max_element(runP99.begin(), runP99.end());
    state.counters["runs"] = kRuns;
    state.counters["writes"] = static_cast<double>(micros.size());
}

void BM_SetInt(benchmark::State& state) {
    const auto names = keys(kKeys);
    measureWrites(state, [&](engine::KeyValueStore& store, int64_t i) {
        benchmark::DoNotOptimize(store.setInt(names[i % kKeys], static_cast<int32_t>(i)));
    });
}
BENCHMARK(BM_SetInt)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SetString(benchmark::State& state) {
    const auto names = keys(kKeys);
    const std::string texts[] = {"Mia", "Une phrase un peu plus longue, comme un nom de chapitre"};
    measureWrites(state, [&](engine::KeyValueStore& store, int64_t i) {
        benchmark::DoNotOptimize(store.setString(names[i % kKeys], texts[i % 2]));
    });
}
BENCHMARK(BM_SetString)->Iterations(1)->Unit(benchmark::kMillisecond);

void fill(engine::KeyValueStore& store, const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
        const bool ok = i % 2 ? store.setInt(names[i], static_cast<int32_t>(i))
                              : store.setString(names[i], "value " + std::to_string(i));
        benchmark::DoNotOptimize(ok);
    }
}

void BM_GetInt(benchmark::State& state) {
    ScratchSave save;
    if (!save.ok()) return state.SkipWithError("cannot open a scratch save");
    const auto names = keys(kKeys);
    fill(save.store(), names);
    measure(state,
            [&](int64_t i) { benchmark::DoNotOptimize(save.store().getInt(names[i % kKeys], 0)); });
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    ScratchSave save;
    if (!save.ok()) return state.SkipWithError("cannot open a scratch save");
    const auto names = keys(kKeys);
    fill(save.store(), names);
    measure(state, [&](int64_t i) {
        benchmark::DoNotOptimize(save.store().getString(names[i % kKeys], ""));
    });
}
BENCHMARK(BM_GetString);

}  // namespace

BENCHMARK_MAIN();
