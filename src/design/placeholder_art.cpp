/*
 * Adds child rectangles and text components to an object and returns references to them, so calls
 * nest, as in a label on a freshly placed child.
 */
#include "design/placeholder_art.h"

namespace lovelines::design {

engine::Object& stretched(engine::Object& parent, std::string name, float inset) {
    engine::Object& o = parent.addChild(std::move(name));
    o.rect.anchorMin = {0, 0};
    o.rect.anchorMax = {1, 1};
    // The size counts from the span of the anchors, here the whole parent, so an inset of 20 gives
    // -40 on both axes.
    o.rect.size = {-2 * inset, -2 * inset};
    return o;
}

engine::Object& placed(engine::Object& parent, std::string name, engine::Vec2 anchor,
                       engine::Vec2 offset, engine::Vec2 size) {
    engine::Object& o = parent.addChild(std::move(name));
    // One point serves as anchor and pivot: with {0.5, 1} and offset {0, -200} the child's top
    // edge lies 200 below the parent's.
    o.rect.anchorMin = o.rect.anchorMax = o.rect.pivot = anchor;
    o.setAnchoredPosition(offset);
    o.rect.size = size;
    return o;
}

engine::Text& label(engine::Object& object, std::string text, float size, engine::Color colour,
                    engine::HAlign align) {
    auto& t = object.add<engine::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = colour;
    t.align = align;
    t.valign = engine::VAlign::Middle;
    return t;
}

}  // namespace lovelines::design
