/*
 * Keeps scaled and unscaled time, and runs timers and waiting coroutines once they fall due.
 * beginFrame moves the time on and runDue then runs what is due by scaled time, so a delay does
 * not run down at a time scale of 0. Cancelling marks an entry; compact removes the marked ones,
 * but not while runDue walks the lists by index.
 */
#include "platform/clock.h"

#include "platform/component.h"

#include <algorithm>

namespace engine {

// Room for a busy screen's timers and waits: a line starting adds some without allocating.
constexpr size_t kRoom = 32;

Clock::Clock() {
    timers_.reserve(kRoom);
    waiting_.reserve(kRoom);
}

Clock::~Clock() {
    // The coroutines of cancelled entries were destroyed when they were cancelled.
    for (auto& w : waiting_)
        if (!w.cancelled) w.handle.destroy();
}

void Clock::beginFrame(double seconds) {
    ++frame_;
    unscaledDelta_ = static_cast<float>(seconds);
    deltaTime_ = static_cast<float>(seconds * timeScale_);
    unscaledTime_ += seconds;
    time_ += seconds * timeScale_;
}

void Clock::addTimer(TimerKey key, Ref<Component> owner, double seconds,
                     std::function<void()> call) {
    // Added at time 5 with 0.5 seconds, a timer is due at 5.5; with 0 seconds it still waits for
    // the next frame.
    timers_.push_back(Timer{key, owner, time_ + seconds, frame_, std::move(call)});
}

void Clock::cancelTimer(const TimerKey& key) {
    for (auto& t : timers_)
        if (t.key == key) t.cancelled = true;
    if (!running_) compact();
}

void Clock::cancelTimersOf(const Component* owner) {
    for (auto& t : timers_)
        if (t.key.owner == owner) t.cancelled = true;
    if (!running_) compact();
}

bool Clock::hasTimer(const TimerKey& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.cancelled && t.key == key; });
}

void Clock::addWaiting(uint64_t id, std::coroutine_handle<> handle, Component* owner,
                       double seconds) {
    waiting_.push_back(Waiting{id, handle, owner, time_ + seconds, frame_});
}

void Clock::cancelSequence(uint64_t id) {
    for (auto& w : waiting_)
        if (w.id == id && !w.cancelled) {
            // Marked before the destroy, so that a destructor inside the coroutine that cancels
            // again does not destroy it twice.
            w.cancelled = true;
            w.handle.destroy();
        }
    if (!running_) compact();
}

void Clock::cancelSequencesOf(const Component* owner) {
    for (auto& w : waiting_)
        if (w.owner == owner && !w.cancelled) {
            w.cancelled = true;
            w.handle.destroy();
        }
    if (!running_) compact();
}

void Clock::runDue(const Guard& guard) {
    running_ = true;
    // Only entries made before this frame; whatever a call adds waits for a later frame.
    for (size_t i = 0, n = timers_.size(); i < n; ++i) {
        if (timers_[i].cancelled || timers_[i].frame >= frame_ || timers_[i].due > time_) continue;
        // Marked before the call, so the call can add a timer with the same key and hasTimer no
        // longer counts this one.
        timers_[i].cancelled = true;
        Component* owner = timers_[i].owner.get();
        if (!owner) continue;
        // Moved out because a timer added by the call may reallocate timers_ while the function is
        // still running.
        auto call = std::move(timers_[i].call);
        guard(owner, call);
    }
    for (size_t i = 0, n = waiting_.size(); i < n; ++i) {
        if (waiting_[i].cancelled || waiting_[i].frame >= frame_ || waiting_[i].wakeAt > time_)
            continue;
        // Marked before resuming, so a sequence that cancels itself does not destroy the coroutine
        // it is running in.
        waiting_[i].cancelled = true;
        auto handle = waiting_[i].handle;
        Component* owner = waiting_[i].owner;
        // Resuming may register the next wait (a new entry) or finish the sequence.
        guard(owner, [handle]() mutable { handle.resume(); });
        if (handle.done()) handle.destroy();
    }
    running_ = false;
    compact();
}

void Clock::compact() {
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
    std::erase_if(waiting_, [](const Waiting& w) { return w.cancelled; });
}

}  // namespace engine
