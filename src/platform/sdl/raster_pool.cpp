/*
 * Queues picture requests by ticket and hands finished rasters back in batches, with one body for
 * worker threads and one for a single thread. In the threaded build a ticket passes from queue_
 * through running_ to done_, each move made under mutex_, while the rasterising itself runs
 * unlocked. The waiting calls look only at queue_ and running_: a ticket in neither counts as
 * finished, and its raster stays in done_ until collect. Without threads, collect and the finish
 * calls do the work on the caller.
 */
#include "platform/sdl/raster_pool.h"

#include <algorithm>

namespace engine::sdl {
namespace {
// Room for a screen's pictures and the next records' made ahead, asked for at once.
constexpr size_t kRoom = 128;
}  // namespace

bool RasterPool::takeQueued(uint64_t ticket, Job& job) {
    auto it = std::find_if(queue_.begin(), queue_.end(),
                           [ticket](const Job& j) { return j.ticket == ticket; });
    if (it == queue_.end()) return false;
    job = *it;
    queue_.erase(it);
    return true;
}

RasterPool::Job RasterPool::takeFirst() {
    Job job = queue_.front();
    queue_.erase(queue_.begin());
    return job;
}

#if LOVELINES_RASTER_THREADS

unsigned RasterPool::workerCount() {
    // The main thread draws; a few others are plenty for a screen's pictures.
    unsigned cores = std::thread::hardware_concurrency();
    // One core is left for the main thread: 4 cores give 3 workers and 16 give 4, while an unknown
    // count, reported as 0, still gives 1.
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

RasterPool::RasterPool() {
    queue_.reserve(kRoom);
    done_.reserve(kRoom);
    // One entry per worker, plus one for a raster the caller makes in finish.
    running_.reserve(workerCount() + 1);
    for (unsigned i = 0; i < workerCount(); ++i) workers_.emplace_back([this] { work(); });
}

RasterPool::~RasterPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Requests not yet started are dropped, but a raster under way is completed before its
        // worker sees stopping_, so the joins may last as long as a picture takes.
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void RasterPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const Job job = takeFirst();
        // Listed before the lock is let go, so no waiter finds the ticket in neither list while
        // its raster is still being made.
        running_.push_back(job.ticket);
        lock.unlock();
        Raster raster = rasterise(job.request);
        lock.lock();
        std::erase(running_, job.ticket);
        done_.push_back({job.ticket, std::move(raster)});
        finished_.notify_all();
    }
}

void RasterPool::submit(uint64_t ticket, RasterRequest request) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({ticket, request});
    }
    wake_.notify_one();
}

void RasterPool::collect(std::vector<Done>& out, double) {
    std::lock_guard lock(mutex_);
    for (Done& d : done_) out.push_back(std::move(d));
    done_.clear();
}

void RasterPool::finish(uint64_t ticket) {
    std::unique_lock lock(mutex_);
    if (Job job; takeQueued(ticket, job)) {
        running_.push_back(ticket);
        lock.unlock();
        Raster raster = rasterise(job.request);
        lock.lock();
        std::erase(running_, ticket);
        done_.push_back({ticket, std::move(raster)});
        return;
    }
    // A ticket already finished, or never submitted, is not in running_ and returns at once.
    finished_.wait(lock, [&] {
        return std::find(running_.begin(), running_.end(), ticket) == running_.end();
    });
}

bool RasterPool::finishWithin(uint64_t ticket, double seconds) {
    std::unique_lock lock(mutex_);
    if (Job job; takeQueued(ticket, job)) queue_.insert(queue_.begin(), job);
    auto finished = [&] {
        return std::none_of(queue_.begin(), queue_.end(),
                            [ticket](const Job& j) { return j.ticket == ticket; }) &&
               std::find(running_.begin(), running_.end(), ticket) == running_.end();
    };
    // The wait lets go of the mutex, which is what allows a worker to take the request just moved
    // to the front.
    return finished_.wait_for(lock, std::chrono::duration<double>(seconds), finished);
}

void RasterPool::finishAll() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return queue_.empty() && running_.empty(); });
}

#else

unsigned RasterPool::workerCount() { return 0; }
RasterPool::RasterPool() {
    queue_.reserve(kRoom);
    done_.reserve(kRoom);
}
RasterPool::~RasterPool() = default;

void RasterPool::submit(uint64_t ticket, RasterRequest request) {
    queue_.push_back({ticket, request});
}

void RasterPool::collect(std::vector<Done>& out, double sliceSeconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!queue_.empty()) {
        const Job job = takeFirst();
        done_.push_back({job.ticket, rasterise(job.request)});
        // The clock is read after each raster, so a slice can overrun by part of one: with 4 ms
        // allowed and 3 ms a raster, two are made and it stops at 6 ms.
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks >= sliceSeconds) break;
    }
    for (Done& d : done_) out.push_back(std::move(d));
    done_.clear();
}

void RasterPool::finish(uint64_t ticket) {
    if (Job job; takeQueued(ticket, job)) done_.push_back({ticket, rasterise(job.request)});
}

bool RasterPool::finishWithin(uint64_t ticket, double) {
    finish(ticket);
    return true;
}

void RasterPool::finishAll() {
    while (!queue_.empty()) {
        const Job job = takeFirst();
        done_.push_back({job.ticket, rasterise(job.request)});
    }
}

#endif

}  // namespace engine::sdl
