#pragma once
// The one-instance rules of the long-lived managers and screens.
#include <string_view>

#include "platform/scene.h"

namespace lovelines {

// An `Instance` look-up in the running game: the object found last while it lives, else the
// one of that kind in the scene.
template <class T>
T* lookUpInstance() {
    return engine::Registry::running().instance<T>();
}

// Counts the objects carrying `tag`: with fewer than two, the component's object is kept across
// scene loads; otherwise it removes itself. Returns whether it stays.
inline bool keepIfFirst(engine::Component& self, std::string_view tag) {
    engine::Scene& scene = *self.scene();
    engine::Object* root = &self.object();
    while (root->parent()) root = root->parent();
    if (scene.countWithTag(tag) < 2) {
        scene.keepAlive(*root);
        return true;
    }
    scene.destroy(self.object());
    return false;
}

}  // namespace lovelines
