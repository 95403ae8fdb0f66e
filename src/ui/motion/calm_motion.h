#pragma once
// Calm motion, for players who ask for it: what slides, turns or scales in holds its end at
// once (and still takes its time, so nothing waiting on it comes sooner), and what shakes or
// pulses keeps still. Fades stay. The game tells the scene where the wish is read; until then
// motion plays as designed.
#include <functional>

#include "platform/scene.h"

namespace lovelines {

class CalmMotion : public engine::FrameSystem {
public:
    std::function<bool()> wanted;

    bool on() const { return wanted && wanted(); }
    void lateUpdate(engine::Scene& /*scene*/) override {}
};

// Whether motion is calmed in the scene `component` is in, now.
inline bool calmMotion(const engine::Component& component) {
    engine::Scene* scene = component.scene();
    return scene && scene->system<CalmMotion>().on();
}

}  // namespace lovelines
