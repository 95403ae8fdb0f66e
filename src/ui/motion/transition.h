#pragma once
// The shared design of the five transition components: a value eased from `from` to `to` (or
// back) over a duration, after an optional delay, once or repeating, with a completion event.
// Each component supplies its value type, how the value is applied, and its few differences.
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/scene.h"
#include "ui/motion/calm_motion.h"
#include "ui/motion/easing.h"

namespace lovelines {

struct TransitionParams {
    float duration = 1;
    float delay = 0;
    EaseType easing = EaseType::Linear;
};

// The completion event: listeners set up with the screen stay; those added while the game runs
// are dropped after a run that ends for good.
class CompletionEvent {
public:
    std::vector<std::function<void()>> listeners;

    void addListener(std::function<void()> listener) { added_.push_back(std::move(listener)); }
    void fire(bool ignoreFailures) {
        auto all = listeners;
        all.insert(all.end(), added_.begin(), added_.end());
        for (auto& listener : all) {
            if (!ignoreFailures) {
                listener();
                continue;
            }
            try {
                listener();
            } catch (...) {
                // A failing listener must not stop the move's own step.
            }
        }
    }
    void dropAdded() { added_.clear(); }

private:
    std::vector<std::function<void()>> added_;
};

class BaseTween : public engine::Component {};

template <class Value, class Self>
class Transition : public BaseTween {
public:
    Value from{};
    Value to{};
    float duration = 1;
    float delay = 0;
    TweenType type = TweenType::Once;
    EaseType easing = EaseType::Linear;
    bool runOnStart = true;
    bool oneTime = true;
    CompletionEvent completeAction;
    std::vector<std::shared_ptr<TransitionParams>> transitionParams;

    bool isRunning_ = false;
    float t_ = 0;
    int dir_ = +1;
    std::shared_ptr<TransitionParams> currentParam_;

    // Starts a run forwards (from -> to) or backwards, with the component's own values
    // (trIndex -1, or an index past the parameter sets) or with parameter set trIndex.
    void start(bool forward, int trIndex) {
        if (trIndex < -1) throw std::out_of_range("transition parameter index out of range");
        if (trIndex != -1 && static_cast<size_t>(trIndex) < transitionParams.size()) {
            currentParam_ = transitionParams[static_cast<size_t>(trIndex)];
        } else {
            currentParam_ = ownParams();
        }
        t_ = forward ? 0 : currentParam_->duration;
        dir_ = forward ? +1 : -1;
        startTransition();
    }

    // Begins the run now, or when the delay has passed.
    void startTransition() {
        calm_ = Self::kCalmed && calmMotion(*this);
        if (currentParam_->delay > 0) {
            invoke(&Transition::delayStart, delay);
        } else {
            currentParam_->delay = 0;
            isRunning_ = true;
        }
    }
    void delayStart() { isRunning_ = true; }

protected:
    void onStart() override {
        if (!runOnStart) return;
        currentParam_ = ownParams();
        startTransition();
    }

    void onUpdate() override {
        if (!isRunning_) return;
        Self& self = static_cast<Self&>(*this);
        t_ += clock().deltaTime() * static_cast<float>(dir_);
        float d = currentParam_->duration;
        bool forward = dir_ > 0;
        // Calmed, a run holds where it ends (a repeating one stays at rest) for its whole time.
        Value now = calm_ ? (type == TweenType::Once && forward ? to : from)
                          : self.ease(from, to, t_, d, currentParam_->easing);
        self.apply(now);
        if (forward ? t_ < d : t_ > 0) return;
        self.applyEnd(calm_ ? now : forward ? to : from);
        switch (type) {
            case TweenType::PingPong:
                t_ = forward ? duration : 0;
                dir_ = -dir_;
                completeAction.fire(Self::kIgnoresListenerFailures);
                break;
            case TweenType::Loop:
                t_ = forward ? 0 : duration;
                if (!calm_) self.apply(forward ? from : to);
                completeAction.fire(Self::kIgnoresListenerFailures);
                break;
            case TweenType::Once:
                isRunning_ = false;
                completeAction.fire(Self::kIgnoresListenerFailures);
                completeAction.dropAdded();
                break;
        }
        if constexpr (requires { self.useDelayInLoop; }) {
            if (self.useDelayInLoop && (type == TweenType::PingPong || type == TweenType::Loop)) {
                isRunning_ = false;
                startTransition();
            }
        }
        if (oneTime) removeSelf();
    }

    // The end value is applied as it is; Alpha keeps the current colour around it.
    void applyEnd(const Value& value) { static_cast<Self&>(*this).apply(value); }

private:
    bool calm_ = false;  // this run holds its end: motion was calmed when it began
    std::shared_ptr<TransitionParams> ownParams() const {
        return std::make_shared<TransitionParams>(TransitionParams{duration, delay, easing});
    }
};

}  // namespace lovelines
