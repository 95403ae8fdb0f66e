// Latency of the saved store: each write is durable before it returns, so the disk's flush is
// most of its cost (the goal: p99 at most 0.5 ms over three runs); beside it, the disk's own
// floor, a 4 KB overwrite and flush in the same folder. The scratch folder is made under TMPDIR:
// point it at the disk the saves live on, as a RAM-backed /tmp hides the cost of the flush.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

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
constexpr int kRuns = 3, kWritesPerRun = 200;

// The latencies of several runs taken together: one lucky or unlucky run does not make the
// figure, and the worst run's p99 shows how far they spread.
class RunLatencies {
public:
    template <class Op>
    void run(Op op) {
        std::vector<double> these;
        for (int64_t i = 0; i < kWritesPerRun; ++i) {
            const auto start = std::chrono::steady_clock::now();
            op(i);
            these.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        std::sort(these.begin(), these.end());
        runP99_.push_back(these[static_cast<size_t>(0.99 * (these.size() - 1))]);
        micros_.insert(micros_.end(), these.begin(), these.end());
    }

    void report(benchmark::State& state) {
        if (micros_.empty()) return;
        std::sort(micros_.begin(), micros_.end());
        const auto at = [&](double q) {
            return micros_[static_cast<size_t>(q * (micros_.size() - 1))];
        };
        state.counters["p50_us"] = at(0.50);
        state.counters["p99_us"] = at(0.99);
        state.counters["worst_run_p99_us"] = *std::max_element(runP99_.begin(), runP99_.end());
        state.counters["runs"] = static_cast<double>(runP99_.size());
        state.counters["writes"] = static_cast<double>(micros_.size());
    }

private:
    std::vector<double> micros_, runP99_;
};

// Writes in three runs, each on a save of its own opened afresh. `write(store, i)` is one write.
template <class Write>
void measureWrites(benchmark::State& state, Write write) {
    RunLatencies latencies;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            ScratchSave save;
            if (!save.ok()) return state.SkipWithError("cannot open a scratch save");
            latencies.run([&](int64_t i) { write(save.store(), i); });
        }
    }
    latencies.report(state);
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
    // Each pass over the keys writes the other text, so every write changes what is saved.
    measureWrites(state, [&](engine::KeyValueStore& store, int64_t i) {
        benchmark::DoNotOptimize(store.setString(names[i % kKeys], texts[i / kKeys % 2]));
    });
}
BENCHMARK(BM_SetString)->Iterations(1)->Unit(benchmark::kMillisecond);

// The disk's own floor under a durable write, in the same folder as the saves: 4 KB written
// over the same place of a file (so the file neither grows nor needs new blocks) and flushed to
// the disk, in as many runs and writes as a save's.
void BM_DiskOverwriteAndSync(benchmark::State& state) {
    RunLatencies latencies;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            std::string pattern =
                (fs::temp_directory_path() / "lovelines-bench-floor-XXXXXX").string();
            const int fd = mkstemp(pattern.data());
            if (fd < 0) return state.SkipWithError("cannot make a scratch file");
            const std::vector<char> page(4096, 'x');
            bool ok = ::pwrite(fd, page.data(), page.size(), 0) == 4096 && ::fdatasync(fd) == 0;
            latencies.run([&](int64_t) {
                ok =
                    ok && ::pwrite(fd, page.data(), page.size(), 0) == 4096 && ::fdatasync(fd) == 0;
            });
            ::close(fd);
            ::unlink(pattern.c_str());
            if (!ok) return state.SkipWithError("cannot write and flush a scratch file");
        }
    }
    latencies.report(state);
}
BENCHMARK(BM_DiskOverwriteAndSync)->Iterations(1)->Unit(benchmark::kMillisecond);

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
