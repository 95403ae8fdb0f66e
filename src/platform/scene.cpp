/*
 * Keeps the tree of objects and drives it frame by frame. Each frame walks a flat component list,
 * rebuilt from the tree once something has marked it dirty. Removal has two stages: objects and
 * components are flagged and queued at once, but freed in sweep, so raw pointers held by the list
 * last through the frame's passes. A requested scene likewise waits until that sweep is done.
 * Component hooks called here go through guarded, so one that throws is logged and the frame goes
 * on.
 */
#include "platform/scene.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/layout.h"
#include "platform/log.h"
#include "platform/pointer_dispatch.h"
#include "platform/sequence.h"

namespace engine {
namespace {
// The running game, for the look-ups of its class-wide state.
Scene* currentScene = nullptr;
}  // namespace

// Needs a living Scene: it answers for the one that currentScene points to.
Registry& Registry::running() {
    assert(currentScene && "game code runs inside a game");
    return currentScene->registry();
}

// Scenes may nest, each remembering the one before it, so they must end in the reverse order of
// their making.
Scene::Scene(Ports ports) : ports_(ports), previous_(currentScene) { currentScene = this; }

Scene::~Scene() {
    // Hooks do not run while the whole game is torn down.
    roots_.clear();
    // Put back after the roots are gone, so component destructors can still reach this game's
    // registry.
    if (currentScene == this) currentScene = previous_;
}

Object& Scene::create(std::string name, Object* parent) {
    return adopt(Object::create(std::move(name)), parent);
}

Object& Scene::adopt(std::unique_ptr<Object> tree, Object* parent) {
    // Taken before the pointer is moved into the list; the object itself stays where it is.
    Object& ref = *tree;
    tree->joinScene(this);
    tree->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(tree));
    } else {
        roots_.push_back(std::move(tree));
    }
    markDirty();
    // Creation hooks run as for an object switched on.
    bool active = ref.activeInHierarchy();
    if (active) ref.propagateActive(false);
    return ref;
}

void Scene::destroy(Object& object) {
    // The flag is set on the whole subtree, so destroying a child of a doomed object does nothing
    // more.
    if (object.removing_) return;
    bool wasActive = object.activeInHierarchy();
    // Switch it off first so its components see onDisable in the usual order.
    if (wasActive) {
        object.activeSelf_ = false;
        object.propagateActive(true);
        // The object's own setting is put back once the hooks have run; from here on removing_
        // keeps it out of visits and updates.
        object.activeSelf_ = true;
    }
    std::function<void(Object&)> mark = [&](Object& o) {
        o.removing_ = true;
        o.expire();
        for (auto& c : o.components_) {
            c->removing_ = true;
            c->expire();
        }
        for (auto& ch : o.children_) mark(*ch);
    };
    mark(object);
    // Queues just the top of the tree; collect reaches the children from there.
    pendingObjects_.push_back(&object);
    markDirty();
}

void Scene::scheduleRemoval(Component& component) {
    if (component.removing_) return;
    if (component.enabledCalled_) {
        component.enabledCalled_ = false;
        // Sequences end before onDisable runs. Timers stay until sweep, but frame passes over
        // calls whose owner is being removed.
        clock_.cancelSequencesOf(&component);
        guarded(&component.object(), [&] { component.onDisable(); });
    }
    component.removing_ = true;
    component.expire();
    pendingComponents_.push_back(&component);
    markDirty();
}

// Matters for roots: loadSceneNow looks at the flag on them alone.
void Scene::keepAlive(Object& root) { root.keptAlive_ = true; }

Object* Scene::findWithTag(std::string_view tag) const {
    Object* found = nullptr;
    visitActive([&](Object& o) {
        // The visit cannot be stopped early, so the test on found keeps the first match, parents
        // before children.
        if (!found && o.tag == tag) found = &o;
    });
    return found;
}

size_t Scene::countWithTag(std::string_view tag) const {
    size_t n = 0;
    visitActive([&](Object& o) { n += o.tag == tag; });
    return n;
}

Object* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->removing_ || r->name != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // For "Root/child/grandchild" the root is asked for "child/grandchild"; if it has none,
        // the next root of the same name gets its turn.
        if (Object* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void Scene::visitActive(const std::function<void(Object&)>& visit) const {
    std::function<void(Object&)> walk = [&](Object& o) {
        if (!o.activeSelf_ || o.removing_) return;
        visit(o);
        // Goes by index because visit may add children, which can reallocate the vector; those
        // added at the end are visited too.
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

void Scene::registerScene(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool Scene::hasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

bool Scene::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        log("Scene \"" + std::string(name) + "\" does not exist; nothing is loaded");
        return false;
    }
    // Just recorded: a later request in the same frame replaces it, while an unknown name leaves
    // it standing.
    pendingScene_ = std::string(name);
    return true;
}

void Scene::loadSceneNow(std::string_view name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) return;
    // Destroyed roots stay in the list until sweep, so the indexes hold. The count is taken first,
    // so roots added by onDisable hooks are left alone.
    for (size_t i = 0, n = roots_.size(); i < n && i < roots_.size(); ++i)
        if (!roots_[i]->keptAlive_) destroy(*roots_[i]);
    // The old objects finish onDestroy and are freed before the builder makes new ones.
    sweep();
    sceneName_ = std::string(name);
    // A copy, so a builder that registers its own name again does not replace the function while
    // it runs.
    Builder builder = it->second;
    guarded(nullptr, [&] { builder(*this); });
}

void Scene::guarded(const Object* object, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        log("Error in " + (object ? object->path() : std::string("the game")) + ": " + e.what());
    } catch (...) {
        log("Error in " + (object ? object->path() : std::string("the game")) +
            ": unknown exception");
    }
}

// Inactive components are listed too, so switching one on or off needs no rebuild; callers test
// the state just before each call.
void Scene::rebuildUpdateList() {
    updateList_.clear();
    std::function<void(Object&)> walk = [&](Object& o) {
        if (o.removing_) return;
        for (auto& c : o.components_)
            if (!c->removing_) updateList_.push_back(c.get());
        for (auto& ch : o.children_) walk(*ch);
    };
    for (auto& r : roots_) walk(*r);
    dirty_ = false;
}

void Scene::frame(double seconds) {
    clock_.beginFrame(seconds);
    // By index, since an earlyUpdate may ask for a new system and so lengthen systemOrder_.
    for (size_t i = 0; i < systemOrder_.size(); ++i)
        guarded(nullptr, [&] { systemOrder_[i]->earlyUpdate(*this); });
    dispatchPointer(*this);
    // Comes after the pointer step, so what a button creates takes part in this same frame.
    if (dirty_) rebuildUpdateList();
    // Only components that exist now take part; those made during the frame start next frame.
    size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so an onStart that throws is not tried again. An inactive component
        // keeps its turn for a later frame.
        c->started_ = true;
        guarded(c->object_, [c] { c->onStart(); });
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        // A component switched on by another's onUpdate may not have started yet; it waits for the
        // next frame's start pass.
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        guarded(c->object_, [c] { c->onUpdate(); });
    }
    clock_.runDue([this](const Component* owner, const std::function<void()>& call) {
        if (owner && (owner->removing_ || !owner->object_)) return;
        guarded(owner ? owner->object_ : nullptr, call);
    });
    for (FrameSystem* system : systemOrder_) guarded(nullptr, [&] { system->lateUpdate(*this); });
    sweep();
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        // Emptied before loading, so a builder that asks for another scene has its request kept
        // for the end of the next frame.
        pendingScene_.clear();
        loadSceneNow(name);
    }
    input_.endFrame();
}

void Scene::appPause(bool paused) {
    // Components made since the last frame must hear of the pause too, even before their onStart.
    if (dirty_) rebuildUpdateList();
    for (Component* c : updateList_)
        if (c->isActiveAndEnabled()) guarded(c->object_, [c, paused] { c->onAppPause(paused); });
}

// Runs the last hooks from the deepest children up, with the frame systems told before an object's
// own components. Nothing is freed here.
void Scene::collect(Object& object) {
    for (auto& ch : object.children_) collect(*ch);
    for (FrameSystem* system : systemOrder_) system->objectRemoved(object);
    for (auto& c : object.components_) {
        clock_.cancelSequencesOf(c.get());
        clock_.cancelTimersOf(c.get());
        if (c->created_) guarded(&object, [&] { c->onDestroy(); });
    }
}

void Scene::sweep() {
    if (pendingObjects_.empty() && pendingComponents_.empty()) return;
    // Hooks may remove more; keep going until nothing is left.
    while (!pendingComponents_.empty()) {
        // Taken out of the member first, because an onDestroy may queue more while this batch is
        // walked.
        auto pending = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (Component* c : pending) {
            clock_.cancelSequencesOf(c);
            clock_.cancelTimersOf(c);
            Object& owner = *c->object_;
            if (owner.removing_) continue;  // goes with its object
            if (c->created_) guarded(&owner, [c] { c->onDestroy(); });
            std::erase_if(owner.components_, [c](auto& p) { return p.get() == c; });
        }
    }
    while (!pendingObjects_.empty()) {
        auto pending = std::move(pendingObjects_);
        pendingObjects_.clear();
        // An object whose parent goes too is taken away with the parent.
        std::vector<Object*> tops;
        // If a child and then its parent were destroyed in one frame, both are queued but only the
        // parent passes, so the child's onDestroy runs once.
        for (Object* o : pending)
            if (!o->parent_ || !o->parent_->removing_) tops.push_back(o);
        // All trees run their hooks before any is freed, so a hook may still touch an object of
        // another tree in the batch.
        for (Object* o : tops) collect(*o);
        for (Object* o : tops) {
            auto& siblings = o->parent_ ? o->parent_->children_ : roots_;
            std::erase_if(siblings, [o](auto& p) { return p.get() == o; });
        }
    }
    // updateList_ still points at freed components and must be rebuilt before its next use.
    dirty_ = true;
}

// Rethrows to learn the exception's type. Returning normally lets the coroutine go on to its final
// suspend, so the error ends this sequence alone.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log("Error in a sequence of " + owner->object().path() + ": " + e.what());
    } catch (...) {
        log("Error in a sequence of " + owner->object().path());
    }
}

// Returning void leaves the coroutine suspended either way; in a scene, the clock holds the handle
// together with its owner and wait time.
void Wait::await_suspend(std::coroutine_handle<Sequence::promise_type> handle) const {
    Component* owner = handle.promise().owner;
    if (Scene* s = owner->scene()) {
        s->clock().addWaiting(handle.promise().id, handle, owner, seconds);
    } else {
        log("A sequence of " + owner->object().path() + " waits outside the scene and ends");
        *handle.promise().state = SequenceState::Cancelled;
        // Nothing will resume it. An object never leaves its scene, so this is the first step,
        // and the Sequence being returned frees the frame.
    }
}

}  // namespace engine
