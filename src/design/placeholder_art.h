#pragma once
// Building blocks of the set-up: placed rectangles and labels. Canvas units: 1080 x 1920, y up.
#include <functional>
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/ui.h"

namespace lovelines::design {

// A child that fills its parent, less `inset` on every side.
engine::Object& stretched(engine::Object& parent, std::string name, float inset = 0);
// A child of `size` whose pivot sits at `anchor` of the parent (both 0..1), moved by `offset`.
engine::Object& placed(engine::Object& parent, std::string name, engine::Vec2 anchor,
                       engine::Vec2 offset, engine::Vec2 size);

engine::Text& label(engine::Object& object, std::string text, float size,
                    engine::Color colour = {1, 1, 1, 1},
                    engine::HAlign align = engine::HAlign::Center);

}  // namespace lovelines::design
