#pragma once
// The game clock: frame time, time scale, one-shot timers and timed sequences.
// Time scale 0 stands every timer and sequence still. Timers and sequences registered during a
// frame are looked at from the next frame on, so a wait of 0 lasts exactly one frame.
#include <array>
#include <coroutine>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/tracked.h"

namespace engine {

class Component;

// Identifies a timer: its owner and the operation it calls.
struct TimerKey {
    const Component* owner = nullptr;
    std::array<unsigned char, 16> operation{};
    friend bool operator==(const TimerKey&, const TimerKey&) = default;

    template <class T>
    static TimerKey of(const Component* owner, void (T::*op)()) {
        static_assert(sizeof(op) <= sizeof(operation));
        TimerKey key{owner, {}};
        std::memcpy(key.operation.data(), &op, sizeof(op));
        return key;
    }
};

class Clock {
public:
    double time() const { return time_; }                  // game time, scaled
    double unscaledTime() const { return unscaledTime_; }  // real frame time summed
    float deltaTime() const { return deltaTime_; }         // this frame, scaled
    float unscaledDeltaTime() const { return unscaledDelta_; }
    uint64_t frameCount() const { return frame_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Starts a frame of `seconds` of real time.
    void beginFrame(double seconds);

    void addTimer(TimerKey key, Ref<Component> owner, double seconds, std::function<void()> call);
    void cancelTimer(const TimerKey& key);
    void cancelTimersOf(const Component* owner);
    bool hasTimer(const TimerKey& key) const;

    void addWaiting(uint64_t id, std::coroutine_handle<> handle, Component* owner, double seconds);
    void cancelSequence(uint64_t id);
    void cancelSequencesOf(const Component* owner);
    size_t waitingCount() const { return waiting_.size(); }

    // Fires what is due. `guard` runs each call and catches what escapes it.
    using Guard = std::function<void(const Component*, const std::function<void()>&)>;
    void runDue(const Guard& guard);

    Clock();
    ~Clock();

private:
    struct Timer {
        TimerKey key;
        Ref<Component> owner;
        double due;
        uint64_t frame;
        std::function<void()> call;
        bool cancelled = false;
    };
    struct Waiting {
        uint64_t id;
        std::coroutine_handle<> handle;
        Component* owner;
        double wakeAt;
        uint64_t frame;
        bool cancelled = false;
    };
    void compact();

    double time_ = 0, unscaledTime_ = 0;
    float deltaTime_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
    uint64_t frame_ = 0;
    std::vector<Timer> timers_;
    std::vector<Waiting> waiting_;
    bool running_ = false;
};

}  // namespace engine
