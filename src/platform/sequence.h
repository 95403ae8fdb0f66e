#pragma once
// Timed sequences: coroutines owned by a component, waiting on the game clock.
//
//   engine::Sequence Blink() { show(); co_await engine::wait(0.5); hide(); }
//
// A sequence must be a member function of a component (its owner). Its first step runs inside
// the call that starts it; each wait resumes it in a later frame once that much game time has
// passed (time scale 0 holds it). It ends when its owner stops running (disabled or removed),
// or with stopSequence(id).
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <type_traits>

#include "platform/component.h"

namespace engine {

class Sequence {
public:
    struct promise_type {
        template <class Owner, class... Args>
            requires std::derived_from<std::remove_cvref_t<Owner>, Component>
        explicit promise_type(Owner& owner, Args&&...) : owner(&owner), id(++lastId) {}

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        Component* owner;
        uint64_t id;
        static inline uint64_t lastId = 0;
    };

    Sequence(Sequence&& other) noexcept : handle_(other.handle_), id_(other.id_) {
        other.handle_ = {};
    }
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        // A sequence that is waiting belongs to the clock from now on.
        if (handle_ && handle_.done()) handle_.destroy();
    }

    uint64_t id() const { return id_; }

private:
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h), id_(h.promise().id) {}
    std::coroutine_handle<promise_type> handle_;
    uint64_t id_;
};

struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> handle) const;
    void await_resume() const noexcept {}
};

inline Wait wait(double seconds) { return Wait{seconds}; }

}  // namespace engine
