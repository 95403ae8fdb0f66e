/*
 * Computes where objects lie on the canvas and finds the one under a point. Each box is derived
 * from its parent's by childBox, starting from canvasBox, so position, rotation, scale and opacity
 * accumulate down the tree. Drawing and hit testing walk the roots and children in the same order,
 * which is what makes the last hit the topmost one. Nothing is cached; boxes are recomputed on
 * each call.
 */
#include "platform/layout.h"

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace engine {

// With pivot (0, 0) and size 100 x 50 the local corners are (0, 0) and (100, 50), so the point
// mapped is (50, 25); the local origin is the pivot, not the middle.
Vec2 WorldBox::center() const {
    Vec2 mid = (localMin() + localMax()) * 0.5f;
    return toCanvas.apply(mid);
}

WorldBox canvasBox() {
    return WorldBox{Affine::translate(kCanvasSize * 0.5f), kCanvasSize, {0.5f, 0.5f}, 1};
}

WorldBox childBox(const WorldBox& parent, const Object& child) {
    auto [pivotPosition, size] = child.placement(parent.size, parent.pivot);
    // The rightmost map applies first: scale, then rotation, then the move to the pivot's place. A
    // turn about y is flattened to a width factor, its cosine: 60 degrees halves the width and 180
    // mirrors it.
    Affine local =
        Affine::translate(pivotPosition) * Affine::rotate(child.localRotation.z) *
        Affine::scale(child.localScale.x * std::cos(child.localRotation.y * 3.14159265f / 180.f),
                      child.localScale.y);
    float alpha = parent.alpha;
    if (auto* group = child.get<CanvasGroup>()) alpha *= group->alpha;
    return WorldBox{parent.toCanvas * local, size, child.rect.pivot, alpha};
}

// Unlike the walks below, this ignores whether the object or its ancestors are active.
WorldBox worldBox(const Object& object) {
    if (!object.parent()) return childBox(canvasBox(), object);
    return childBox(worldBox(*object.parent()), object);
}

namespace {
void walk(Object& object, const WorldBox& parent,
          const std::function<void(Object&, const WorldBox&)>& visit) {
    // Returning here skips the children too, so an inactive parent hides its whole subtree.
    if (!object.activeSelf() || object.removing()) return;
    WorldBox box = childBox(parent, object);
    visit(object, box);
    for (size_t i = 0; i < object.children().size(); ++i) walk(*object.children()[i], box, visit);
}

bool contains(const WorldBox& box, Vec2 point) {
    // Back to local space through the inverse of the box's map.
    const Affine& m = box.toCanvas;
    float det = m.a * m.d - m.b * m.c;
    // A box scaled to zero width or height has no inverse and can't be hit.
    if (det == 0) return false;
    float x = point.x - m.tx, y = point.y - m.ty;
    Vec2 local{(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det};
    Vec2 lo = box.localMin(), hi = box.localMax();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

// An image counts when it is a raycast target and enabled; a button counts by its presence alone.
bool takesPresses(Object& o) {
    if (auto* img = o.get<Image>(); img && img->raycastTarget && img->isActiveAndEnabled())
        return true;
    return o.get<Button>() != nullptr;
}
}  // namespace

void visitDrawOrder(const Scene& scene,
                    const std::function<void(Object&, const WorldBox&)>& visit) {
    WorldBox canvas = canvasBox();
    for (size_t i = 0; i < scene.roots().size(); ++i) walk(*scene.roots()[i], canvas, visit);
}

namespace {
// Later matches overwrite hit, so a child beats its parent and a later sibling an earlier one.
// Children are searched even when the point misses the parent, since they may stick out of its
// box. A group that does not block raycasts removes its whole subtree.
void search(Object& o, const WorldBox& parent, Vec2 point, Object*& hit) {
    if (!o.activeSelf() || o.removing()) return;
    if (auto* g = o.get<CanvasGroup>(); g && !g->blocksRaycasts) return;
    WorldBox box = childBox(parent, o);
    if (takesPresses(o) && contains(box, point)) hit = &o;
    for (size_t i = 0; i < o.children().size(); ++i) search(*o.children()[i], box, point, hit);
}
}  // namespace

Object* hitTest(const Scene& scene, Vec2 point) {
    Object* hit = nullptr;
    WorldBox canvas = canvasBox();
    for (size_t i = 0; i < scene.roots().size(); ++i) search(*scene.roots()[i], canvas, point, hit);
    return hit;
}

}  // namespace engine
