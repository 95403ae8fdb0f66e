// Writes every music track and sound effect of the game as Ogg Vorbis files.
//   synth OUTPUT_DIR [NAME...]    NAME as in the catalogue ("Music/Main", "Sfx/3"); default all
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "catalogue.h"
#include "encode/ogg_writer.h"

namespace {

constexpr float kMusicQuality = 0.2f;
constexpr float kEffectQuality = 0.4f;

// One clip to render and its outcome. `clip` points into the catalogue vector held by main, which
// must stay alive and unchanged until the final report; an empty `error` after the join means the
// file was written.
struct Job {
    const synth::Clip* clip;
    std::string error;
};

// Runs on a worker thread and turns standard exceptions into job.error, because an exception that
// left a thread function would end the whole program. One bad clip therefore does not stop the
// others.
void run(Job& job, const std::filesystem::path& outDir) {
    try {
        const synth::Stereo sound = job.clip->make();
        const float quality = job.clip->loops ? kMusicQuality : kEffectQuality;
        const auto bytes = synth::encodeOgg(sound, quality, "Lovelines " + job.clip->path);
        const auto path = outDir / (job.clip->path + ".ogg");
        if (!synth::writeFile(path, bytes)) job.error = "cannot write " + path.string();
    } catch (const std::exception& e) {
        job.error = e.what();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: synth OUTPUT_DIR [NAME...]\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    const std::vector<std::string> wanted(argv + 2, argv + argc);
    const auto start = std::chrono::steady_clock::now();

    const auto clips = synth::catalogue();
    std::vector<Job> jobs;
    for (const auto& clip : clips) {
        if (wanted.empty() || std::find(wanted.begin(), wanted.end(), clip.path) != wanted.end()) {
            jobs.push_back({&clip, {}});
        }
    }

    // Longest first, so the music does not end up waiting behind the effects.
    std::stable_partition(jobs.begin(), jobs.end(), [](const Job& j) { return j.clip->loops; });
    std::atomic<std::size_t> next{0};
    // hardware_concurrency may return 0 when the count is unknown, and without a worker no job
    // would run.
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back([&] {
            // The atomic counter gives each index to one worker only, so jobs need no lock. A
            // worker stops at its first index past the end.
            for (std::size_t i = next++; i < jobs.size(); i = next++) run(jobs[i], outDir);
        });
    }
    // Joining first makes the workers' writes to job.error visible to the loop below.
    for (auto& t : pool) t.join();

    int failures = 0;
    for (const Job& job : jobs) {
        if (!job.error.empty()) {
            std::fprintf(stderr, "synth: %s: %s\n", job.clip->path.c_str(), job.error.c_str());
            ++failures;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("synth: wrote %zu clips to %s in %.1f s\n", jobs.size() - failures,
                outDir.string().c_str(), seconds);
    // Exit status 1 means at least one clip failed; 2 is used for a missing output directory.
    return failures == 0 ? 0 : 1;
}
