#pragma once
// One background thread that runs posted jobs one after another, started on the first post.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class SerialWorker {
public:
    // A job gets the shutdown flag: set before it starts, it should only report that it was
    // cancelled; set while it runs, it should stop soon.
    using Job = std::function<void(const std::atomic<bool>& stopping)>;

    SerialWorker() = default;
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void post(Job job);

    // True once no job is queued or running; false when the timeout passed first.
    bool waitIdle(std::chrono::milliseconds timeout);

    // Sets the shutdown flag, lets every queued job run with it and joins. Owners call this at
    // the top of their destructor, while everything their jobs touch is still alive.
    void stop();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace engine
