#pragma once
// Calls a function every `interval` seconds of game time while its object is active, the first
// time as soon as it starts: the pace of a screen's small animations (the loading text).
#include <functional>

#include "platform/scene.h"

namespace lovelines::design {

class Repeater : public engine::Component {
public:
    double interval = 1;
    std::function<void()> call;

    void Tick() {
        if (call) call();
        invoke(&Repeater::Tick, interval);
    }

protected:
    void onEnable() override {
        if (started_) Tick();
    }
    void onStart() override {
        started_ = true;
        Tick();
    }
    void onDisable() override { cancelInvoke(&Repeater::Tick); }

private:
    bool started_ = false;
};

}  // namespace lovelines::design
