#pragma once
// A scene object: name, tag, active flag, parent and children, a transform and a UI rectangle,
// and the components it owns. Objects are made detached (a template, or a tree being set up) and
// joined to the running scene with Scene::adopt.
#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/tracked.h"

namespace engine {

class Scene;

// The UI rectangle: anchors and pivot in the parent's rectangle (0..1), the pivot's offset from
// the anchor point, and the size (or, for stretched anchors, what is added to the anchored span).
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
};

class Object : public Tracked {
public:
    explicit Object(std::string name);
    ~Object() override;

    // A detached object with no scene: a template or a tree under construction.
    static std::unique_ptr<Object> create(std::string name);

    std::string name;
    std::string tag;

    // Transform. For UI objects the local position's x and y are the anchored position.
    Vec3 localPosition{};
    Vec3 localScale{1, 1, 1};
    Vec3 localRotation{};  // degrees about x, y, z
    RectTransform rect;

    Vec2 anchoredPosition() const { return {localPosition.x, localPosition.y}; }
    void setAnchoredPosition(Vec2 p) { localPosition.x = p.x, localPosition.y = p.y; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    Object* child(size_t index) const;
    Object* findChild(std::string_view name) const;  // direct child by name
    Object* find(std::string_view path) const;       // "a/b/c" below this object

    // Makes a new child (joined to the scene when this object is in it).
    Object& addChild(std::string childName);
    // Moves this object under another (null: a root of this object's scene). With keepWorld
    // false the local values stay as they are.
    void setParent(Object* newParent, bool keepWorld = false);

    Scene* scene() const { return scene_; }
    bool inScene() const { return scene_ != nullptr; }
    bool removing() const { return removing_; }

    // "a/b/c" from the root.
    std::string path() const;

    template <std::derived_from<Component> T, class... Args>
    T& add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attachComponent(std::move(owned));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removing_) return t;
        return nullptr;
    }
    // This object, then its children depth-first (inactive ones too).
    template <class T>
    T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* getInParents() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The object's rectangle in its parent's rectangle space: how children are anchored.
    // Parent space: the parent's rect with its pivot at the origin.
    struct Placement {
        Vec2 pivotPosition;  // in the parent's space
        Vec2 size;
    };
    Placement placement(Vec2 parentSize, Vec2 parentPivot) const;

private:
    friend class Scene;
    friend class Component;
    void attachComponent(std::unique_ptr<Component> component);
    void joinScene(Scene* scene);
    void propagateActive(bool wasActive);
    // This object and its active subtree, parents first.
    void listActive(std::vector<Object*>& into);

    bool activeSelf_ = true;
    bool removing_ = false;
    bool keptAlive_ = false;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
