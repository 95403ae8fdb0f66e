#pragma once
// The one-instance rules of the long-lived managers and screens.
#include <cassert>
#include <string_view>

#include "platform/scene.h"

namespace lovelines {

// An `Instance` look-up in the running game: the object found last while it lives, else the
// one of that kind in the scene.
template <class T>
T* lookUpInstance() {
    return engine::Registry::running().instance<T>();
}

// The one T the set-up always makes (the game, menu and sound managers, the script loader): one
// missing is a broken set-up, a fault of ours, so it is asserted rather than checked in silence.
template <class T>
T& made() {
    T* found = T::Instance();
    assert(found && "the set-up makes one");
    return *found;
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
