#pragma once
// Handles that read as gone once their object or component has been removed, instead of
// dangling. Every object and component carries a token; a Ref holds a weak view of it.
#include <memory>

namespace engine {

class Tracked {
public:
    Tracked() : token_(std::make_shared<Tracked*>(this)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    // From now on every Ref to this reads as gone.
    void expire() { token_.reset(); }
    bool expired() const { return !token_; }

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<Tracked*> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) {  // NOLINT: a Ref is made from a pointer wherever one is at hand
        if (target && target->token_) token_ = target->token_;
    }
    Ref(T& target) : Ref(&target) {}

    // The target, or null when it is gone (or there never was one).
    T* get() const {
        auto alive = token_.lock();
        return alive ? static_cast<T*>(*alive) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::weak_ptr<Tracked*> token_;
};

}  // namespace engine
