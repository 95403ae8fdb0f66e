#pragma once
// Where objects are on the canvas, and which one a press lands on. The canvas is the reference
// space (1080 x 1920, origin bottom left, y up); root objects are placed in it.
#include <functional>

#include "platform/math.h"

namespace engine {

class Object;
class Scene;

inline constexpr Vec2 kCanvasSize{1080, 1920};

// An object's box: a map from its local space (pivot at the origin) to the canvas, its size and
// pivot, and the opacity it inherits.
struct WorldBox {
    Affine toCanvas;
    Vec2 size;
    Vec2 pivot;
    float alpha = 1;

    Vec2 localMin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
    Vec2 localMax() const { return {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}; }
    Vec2 center() const;
};

WorldBox canvasBox();
WorldBox childBox(const WorldBox& parent, const Object& child);
WorldBox worldBox(const Object& object);  // walks up from the object

// Every active object in drawing order (parents before children, siblings in order), with its box.
void visitDrawOrder(const Scene& scene, const std::function<void(Object&, const WorldBox&)>& visit);

// The object a press at `point` lands on: the last drawn active object under it that takes
// presses (an image with raycastTarget, or a button), outside groups that block none.
Object* hitTest(const Scene& scene, Vec2 point);

}  // namespace engine
