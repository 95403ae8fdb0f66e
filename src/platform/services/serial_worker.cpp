/*
 * Runs posted jobs one at a time, in order, on a thread that the first post() starts. Jobs still
 * queued when stop() is called are run too, with the stopping flag as their argument, before the
 * thread ends.
 */
#include "platform/services/serial_worker.h"

namespace engine {

SerialWorker::~SerialWorker() { stop(); }

void SerialWorker::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            jobs_.push_back(std::move(job));
            if (!thread_.joinable()) thread_ = std::thread(&SerialWorker::run, this);
            wake_.notify_one();
            return;
        }
    }
    // Posted during shutdown: it still ends, as cancelled, so every job reports exactly once.
    job(stopping_);
}

bool SerialWorker::waitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // A running job has already left the queue, so busy_ is what accounts for it.
    return idle_.wait_for(lock, timeout, [this] { return jobs_.empty() && !busy_; });
}

void SerialWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A job may itself lead to stop(), and a thread cannot join itself.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void SerialWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Reached with an empty queue only when stopping, so the queue is drained first.
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked so that the job can call post() without deadlock.
        lock.unlock();
        job(stopping_);
        // Destroys what the job captured while busy_ is still set, so waitIdle() does not report
        // idle before it is gone.
        job = nullptr;
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
