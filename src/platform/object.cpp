/*
 * Keeps the object tree and runs component hooks as activity changes. A parent owns its children
 * through unique pointers and the scene's roots_ owns the parentless ones, so moving an object
 * means moving its owning pointer between those lists. An object counts as active only while it
 * and its ancestors are switched on and not being removed. setActive and setParent sample that
 * state before the change, and propagateActive compares it with the state after, running hooks on
 * a difference. Detached trees run no hooks.
 */
#include "platform/object.h"

#include <algorithm>

#include "platform/scene.h"

namespace engine {

Object::Object(std::string n) : name(std::move(n)) {}
Object::~Object() = default;

std::unique_ptr<Object> Object::create(std::string name) {
    return std::make_unique<Object>(std::move(name));
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->removing_) return false;
    return true;
}

Object* Object::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

Object* Object::findChild(std::string_view childName) const {
    for (auto& c : children_)
        if (c->name == childName && !c->removing_) return c.get();
    return nullptr;
}

// Consumes one name per turn: "a/b" looks for child a, then for b beneath it. An empty path gives
// this object, and a missing step ends the walk with null.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        at = at->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const {
    std::string out = name;
    for (const Object* o = parent_; o; o = o->parent_) out = o->name + "/" + out;
    return out;
}

Object& Object::addChild(std::string childName) {
    auto made = Object::create(std::move(childName));
    Object& ref = *made;
    if (scene_) {
        scene_->adopt(std::move(made), this);
    } else {
        made->parent_ = this;
        children_.push_back(std::move(made));
    }
    return ref;
}

void Object::setParent(Object* newParent, bool keepWorld) {
    (void)keepWorld;  // UI placement is re-derived from the parent every frame
    if (newParent == parent_) return;
    bool wasActive = activeInHierarchy();
    std::unique_ptr<Object> self;
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& c) { return c.get() == this; });
    if (it == from.end()) return;
    // Ownership is held here between the two lists, because erasing a filled pointer would destroy
    // this object.
    self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (scene_) {
        scene_->markDirty();
        propagateActive(wasActive);
    }
}

void Object::attachComponent(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    if (!scene_) return;
    scene_->markDirty();
    if (activeInHierarchy()) {
        scene_->guarded(this, [&] {
            c.created_ = true;
            c.onCreate();
        });
        // onCreate may have disabled the component, enabled it or marked it for removal, so the
        // flags are read only afterwards.
        if (c.enabled_ && !c.enabledCalled_ && !c.removing_) {
            c.enabledCalled_ = true;
            scene_->guarded(this, [&] { c.onEnable(); });
        }
    }
}

void Object::joinScene(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->joinScene(scene);
}

void Object::setActive(bool active) {
    if (active == activeSelf_) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    if (scene_) propagateActive(wasActive);
}

// Runs the hooks of a change of activeInHierarchy for this object and its subtree.
void Object::propagateActive(bool wasActive) {
    bool nowActive = activeInHierarchy();
    // Switching an object on below an inactive parent leaves it inactive both before and after, so
    // it ends here without hooks.
    if (wasActive == nowActive) return;
    Scene* scene = scene_;
    // Children first made active with their parent, parents first; the reverse when switching off.
    // The subtree is listed on the scene's stack of changes: a hook that switches another object
    // lists its own above this one's and takes it off again, and the stack's room is kept.
    std::vector<Object*>& order = scene->activeOrder_;
    // A change nested inside another starts above its entries: with three listed already, first is
    // 3 and this call works only from there on.
    const size_t first = order.size();
    listActive(order);
    const size_t end = order.size();
    if (nowActive) {
        for (size_t at = first; at < end; ++at) {
            Object* o = order[at];
            // Size and slot are read anew each turn, because a hook may add components and so
            // reallocate the vector.
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->removing_) continue;
                if (!c->created_) {
                    c->created_ = true;
                    scene->guarded(o, [c] { c->onCreate(); });
                }
                // Activity is asked again because onCreate or an earlier hook may have switched
                // the object off.
                if (c->enabled_ && !c->enabledCalled_ && !c->removing_ && o->activeInHierarchy()) {
                    c->enabledCalled_ = true;
                    scene->guarded(o, [c] { c->onEnable(); });
                }
            }
        }
    } else {
        for (size_t at = end; at-- > first;) {
            Object* o = order[at];
            for (auto& owned : o->components_) {
                Component* c = owned.get();
                // A component is disabled only if its enabling was recorded, and the flag is
                // cleared before the hook so that a nested switch-off does not repeat it.
                if (!c->enabledCalled_) continue;
                c->enabledCalled_ = false;
                scene->clock().cancelSequencesOf(c);
                scene->guarded(o, [c] { c->onDisable(); });
            }
        }
    }
    order.resize(first);
    scene->markDirty();
}

void Object::listActive(std::vector<Object*>& into) {
    into.push_back(this);
    for (auto& c : children_)
        if (c->activeSelf_ && !c->removing_) c->listActive(into);
}

// For a parent 1080 wide with pivot 0.5, parentMin.x is -540. Anchors at 0 and 1 span -540 to 540,
// so a rect.size.x of -40 gives a width of 1040, and a pivot of 0.5 puts the reference at 0. When
// both anchors are equal the span is zero and rect.size is the size itself.
Object::Placement Object::placement(Vec2 parentSize, Vec2 parentPivot) const {
    // Parent space has the parent's pivot at the origin.
    Vec2 parentMin{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
    Vec2 aMin{parentMin.x + rect.anchorMin.x * parentSize.x,
              parentMin.y + rect.anchorMin.y * parentSize.y};
    Vec2 aMax{parentMin.x + rect.anchorMax.x * parentSize.x,
              parentMin.y + rect.anchorMax.y * parentSize.y};
    Vec2 size{aMax.x - aMin.x + rect.size.x, aMax.y - aMin.y + rect.size.y};
    // The pivot sits at the anchors' span interpolated by the pivot, plus the anchored position.
    Vec2 reference{aMin.x + (aMax.x - aMin.x) * rect.pivot.x,
                   aMin.y + (aMax.y - aMin.y) * rect.pivot.y};
    return {reference + anchoredPosition(), size};
}

}  // namespace engine
