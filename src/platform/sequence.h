#pragma once
// Timed sequences: coroutines owned by a component, waiting on the game clock.
//
//   engine::Sequence Blink() { show(); co_await engine::wait(0.5); hide(); }
//
// A sequence must be a member function of a component (its owner). Its first step runs inside
// the call that starts it; each wait resumes it in a later frame once that much game time has
// passed (time scale 0 holds it). It ends when its owner stops running (disabled or removed),
// or with stopSequence(id). The run it returns tells whether it is running, finished or cancelled.
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/component.h"

namespace engine {

// Sequence frames and run states are kept on free lists by size once their sequence has gone,
// so starting a sequence of a size seen before allocates nothing. Main-thread work: each
// thread has its own lists.
namespace sequence_blocks {
void* take(std::size_t size);
void give(void* block, std::size_t size) noexcept;
std::size_t kept();  // blocks waiting on this thread's lists

template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { give(p, n * sizeof(T)); }
    friend bool operator==(const Allocator&, const Allocator&) { return true; }
};
}  // namespace sequence_blocks

// Cancelled: stopped, or its owner stopped running, before its last step.
enum class SequenceState { Running, Finished, Cancelled };

// What the starter keeps of a sequence: its id and its state, readable after it has gone.
// A run never started reads as finished.
class SequenceRun {
public:
    SequenceRun() = default;
    uint64_t id() const { return id_; }
    SequenceState state() const { return state_ ? *state_ : SequenceState::Finished; }
    bool running() const { return state() == SequenceState::Running; }

private:
    friend class Sequence;
    SequenceRun(uint64_t id, std::shared_ptr<const SequenceState> state)
        : id_(id), state_(std::move(state)) {}
    uint64_t id_ = 0;
    std::shared_ptr<const SequenceState> state_;
};

class Sequence {
public:
    struct promise_type {
        template <class Owner, class... Args>
        requires std::derived_from<std::remove_cvref_t<Owner>, Component>
        explicit promise_type(Owner& owner, Args&&...)
            : owner(&owner),
              id(++lastId),
              state(std::allocate_shared<SequenceState>(
                  sequence_blocks::Allocator<SequenceState>{})) {}
        ~promise_type() {
            if (*state == SequenceState::Running) *state = SequenceState::Cancelled;
        }

        static void* operator new(std::size_t size) { return sequence_blocks::take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            sequence_blocks::give(frame, size);
        }

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            *state = SequenceState::Finished;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        Component* owner;
        uint64_t id;
        std::shared_ptr<SequenceState> state;
        static inline uint64_t lastId = 0;
    };

    Sequence(Sequence&& other) noexcept : handle_(other.handle_), run_(other.run_) {
        other.handle_ = {};
    }
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (!handle_) return;
        // Ended in its first step (ran out, or waited outside the scene): freed here. A sequence
        // that is waiting belongs to the clock from now on.
        if (handle_.done() || *handle_.promise().state == SequenceState::Cancelled)
            handle_.destroy();
    }

    uint64_t id() const { return run_.id(); }
    const SequenceRun& run() const { return run_; }

private:
    explicit Sequence(std::coroutine_handle<promise_type> h)
        : handle_(h), run_(h.promise().id, h.promise().state) {}
    std::coroutine_handle<promise_type> handle_;
    SequenceRun run_;
};

struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> handle) const;
    void await_resume() const noexcept {}
};

inline Wait wait(double seconds) { return Wait{seconds}; }

}  // namespace engine
