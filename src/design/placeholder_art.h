#pragma once
// Building blocks of the set-up: placed rectangles, pictures that fall back to a plain colour
// until their art exists, labels and buttons bound by operation name. Canvas units: 1080 x 1920,
// y up.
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

// The resource path when the game has that picture, else empty (a plain rectangle).
std::string pictureIfPresent(std::string_view path);
engine::Image& picture(engine::Object& object, std::string_view path, engine::Color placeholder);

engine::Text& label(engine::Object& object, std::string text, float size,
                    engine::Color colour = {1, 1, 1, 1},
                    engine::HAlign align = engine::HAlign::Center);

// A button with a caption, bound to `operation` (with `argument`, for dumps and clicks).
engine::Button& button(engine::Object& parent, std::string name, engine::Vec2 anchor,
                       engine::Vec2 offset, engine::Vec2 size, std::string caption,
                       std::string operation, std::function<void()> call,
                       std::string argument = {});

}  // namespace lovelines::design
