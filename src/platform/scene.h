#pragma once
// The running scene: its objects, clock, input and frame step, look-ups, scene loading by name,
// and the frame systems (tweens, pointer dispatch) that run beside the components.
//
// A frame, in this order: the clock advances; the frame systems' early step; buttons see the
// pointer; pending onStart calls;
// onUpdate of every active component; due timers and sequences; the frame systems; removals
// made during the frame are carried out; a requested scene is loaded. Then the runner draws.
#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/platform.h"
#include "platform/ports.h"
#include "platform/registry.h"
#include "platform/speech.h"

namespace engine {

class Resources;

// Work of the engine that runs once a frame after the components (tweens, for one).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // At the start of each frame, before the components (notifications from services land here).
    virtual void earlyUpdate(Scene& /*scene*/) {}
    virtual void lateUpdate(Scene& scene) = 0;
    virtual void objectRemoved(Object& /*object*/) {}
};

class Scene {
public:
    explicit Scene(Ports ports);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Clock& clock() { return clock_; }
    Input& input() { return input_; }
    // The game's outside services, set by whoever made the scene.
    Ports& ports() { return ports_; }
    const Ports& ports() const { return ports_; }
    Application& application() { return *ports_.application; }
    AudioBackend& audio() { return *ports_.audio; }
    Resources& resources() const { return *ports_.resources; }
    Random& random() { return *ports_.random; }
    Speech& speech() { return ports_.speech ? *ports_.speech : silentSpeech_; }
    KeyValueStore& store() const {
        assert(ports_.store && "every game has a store");
        return *ports_.store;
    }
    // This game's shared state.
    Registry& registry() { return registry_; }

    // A new active root object in the scene, or a child of `parent`.
    Object& create(std::string name, Object* parent = nullptr);
    // Joins a detached tree to the scene (under `parent`, or as a root) and runs its creation
    // hooks. The tree's fields are expected to be set by now.
    Object& adopt(std::unique_ptr<Object> tree, Object* parent = nullptr);
    // Removes an object and its children at the end of the frame; handles read as gone at once.
    void destroy(Object& object);
    // A root object that survives scene loads.
    void keepAlive(Object& root);

    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

    // Look-ups over active objects of the scene.
    Object* findWithTag(std::string_view tag) const;
    size_t countWithTag(std::string_view tag) const;
    Object* find(std::string_view path) const;  // "Root/child/grandchild"
    template <class T>
    T* findOfType() const {
        T* found = nullptr;
        visitActive([&](Object& o) {
            if (!found) found = o.get<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> findAllOfType() const {
        std::vector<T*> found;
        visitActive([&](Object& o) {
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && c->isActiveAndEnabled())
                    found.push_back(t);
        });
        return found;
    }
    // Every active object, parents before children, in order.
    void visitActive(const std::function<void(Object&)>& visit) const;

    // Scenes by name: a builder makes a scene's objects. Loading happens at the end of the frame:
    // every root not kept alive is removed, then the builder runs.
    using Builder = std::function<void(Scene&)>;
    void registerScene(std::string name, Builder builder);
    bool hasScene(std::string_view name) const;
    bool loadScene(std::string_view name);  // false (and logged) for an unknown name
    void loadSceneNow(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }

    // One frame of `seconds` of real time.
    void frame(double seconds);
    void appPause(bool paused);

    template <class T>
    T& system() {
        auto it = systems_.find(typeid(T));
        if (it == systems_.end()) {
            auto made = std::make_unique<T>();
            T& ref = *made;
            systemOrder_.push_back(made.get());
            systems_.emplace(typeid(T), std::move(made));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }

    // Runs `call`; an exception escaping it is logged with the object's name.
    void guarded(const Object* object, const std::function<void()>& call);

    // Internal, for objects and components.
    void markDirty() { dirty_ = true; }
    void scheduleRemoval(Component& component);

private:
    friend class Object;
    void rebuildUpdateList();
    void sweep();
    void collect(Object& object);

    Ports ports_;
    SilentSpeech silentSpeech_;
    Clock clock_;
    Input input_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Component*> updateList_;
    std::vector<Object*> pendingObjects_;
    std::vector<Object*> activeOrder_;  // the objects whose active state is changing
    std::vector<Component*> pendingComponents_;
    std::map<std::type_index, std::unique_ptr<FrameSystem>> systems_;
    std::vector<FrameSystem*> systemOrder_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::string sceneName_;
    std::string pendingScene_;
    bool dirty_ = true;
    Scene* previous_ = nullptr;
    Registry registry_{*this};
};

template <class T>
T* Registry::instance() {
    Ref<T>& found = get<Cached<T>>().found;
    if (T* live = found.get()) return live;
    found = scene_.findOfType<T>();
    return found.get();
}

// Component's timers, defined here where the scene is complete.
template <class T>
void Component::invoke(void (T::*operation)(), double seconds) {
    Scene* s = scene();
    if (!s) return;
    T* self = static_cast<T*>(this);
    s->clock().addTimer(TimerKey::of(this, operation), Ref<Component>(this), seconds,
                        [self, operation] { (self->*operation)(); });
}

template <class T>
void Component::cancelInvoke(void (T::*operation)()) {
    if (Scene* s = scene()) s->clock().cancelTimer(TimerKey::of(this, operation));
}

template <class T>
bool Component::isInvoking(void (T::*operation)()) const {
    Scene* s = scene();
    return s && s->clock().hasTimer(TimerKey::of(this, operation));
}

}  // namespace engine
