#pragma once
// One game's shared state, owned by its scene: the `Instance` look-ups and the class-wide values
// of the game's managers and screens, one value of each kind, made on first use and gone with
// the scene. A new game is a new scene, so it starts them all afresh.
#include <map>
#include <memory>
#include <typeindex>

#include "platform/tracked.h"

namespace engine {

class Scene;

class Registry {
public:
    explicit Registry(Scene& scene) : scene_(scene) {}
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The value of kind T, made on first use with T's own initial values.
    template <class T>
    T& get() {
        std::unique_ptr<Slot>& slot = slots_[typeid(T)];
        if (!slot) slot = std::make_unique<Held<T>>();
        return static_cast<Held<T>&>(*slot).value;
    }

    // The live object of kind T: the one found last while it lives, else the first active one
    // in the scene; null when there is none. Defined in scene.h.
    template <class T>
    T* instance();

    // The registry of the running game (its newest scene); there must be one.
    static Registry& running();

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct Held : Slot {
        T value{};
    };
    template <class T>
    struct Cached {
        Ref<T> found;
    };

    Scene& scene_;
    std::map<std::type_index, std::unique_ptr<Slot>> slots_;
};

}  // namespace engine
