#pragma once
// Pictures made into pixels away from the frame: requests go to a few worker threads and come
// back as rasters, which the main thread turns into textures. Built without threads (the
// browser build, or with LOVELINES_NO_THREADS), the same requests are made on the main thread
// in bounded slices between frames. Its lists keep their room, so a request and its raster's
// return cost no allocation once a screen's worth has been through.
#include <cstdint>
#include <vector>

#include "platform/sdl/raster.h"

#if defined(__EMSCRIPTEN__) || defined(LOVELINES_NO_THREADS)
#define LOVELINES_RASTER_THREADS 0
#else
#define LOVELINES_RASTER_THREADS 1
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace engine::sdl {

class RasterPool {
public:
    struct Done {
        uint64_t ticket;
        Raster raster;
    };

    RasterPool();
    ~RasterPool();
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

    void submit(uint64_t ticket, RasterRequest request);
    // Moves the finished rasters into `out`. Without threads it first makes queued ones on the
    // caller for up to `sliceSeconds` (at least one).
    void collect(std::vector<Done>& out, double sliceSeconds);
    // Returns once `ticket` is finished (collect then hands it over). A request not yet taken
    // by a worker is made on the caller rather than waited for.
    void finish(uint64_t ticket);
    // Returns once `ticket` is finished, or false after `seconds`: a request not yet taken by a
    // worker is taken by the next free one. Without threads it is made on the caller.
    bool finishWithin(uint64_t ticket, double seconds);
    // Returns once every request submitted so far is finished.
    void finishAll();

    static unsigned workerCount();

private:
    struct Job {
        uint64_t ticket;
        RasterRequest request;
    };
    bool takeQueued(uint64_t ticket, Job& job);  // with the lock held
    Job takeFirst();                             // with the lock held; the queue is not empty

    std::vector<Job> queue_;  // oldest first; a few at a time, so taking the first is cheap
    std::vector<Done> done_;
#if LOVELINES_RASTER_THREADS
    void work();
    std::vector<uint64_t> running_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
#endif
};

}  // namespace engine::sdl
