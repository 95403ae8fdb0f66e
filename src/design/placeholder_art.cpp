#include "design/placeholder_art.h"

#include "platform/resources.h"
#include "platform/scene.h"

namespace lovelines::design {

engine::Object& stretched(engine::Object& parent, std::string name, float inset) {
    engine::Object& o = parent.addChild(std::move(name));
    o.rect.anchorMin = {0, 0};
    o.rect.anchorMax = {1, 1};
    o.rect.size = {-2 * inset, -2 * inset};
    return o;
}

engine::Object& placed(engine::Object& parent, std::string name, engine::Vec2 anchor,
                       engine::Vec2 offset, engine::Vec2 size) {
    engine::Object& o = parent.addChild(std::move(name));
    o.rect.anchorMin = o.rect.anchorMax = o.rect.pivot = anchor;
    o.setAnchoredPosition(offset);
    o.rect.size = size;
    return o;
}

std::string pictureIfPresent(std::string_view path) {
    engine::Scene* scene = engine::Scene::current();
    if (path.empty() || !scene || !scene->ports().resources || !scene->resources().hasPicture(path)) return {};
    return std::string(path);
}

engine::Image& picture(engine::Object& object, std::string_view path, engine::Color placeholder) {
    auto& image = object.add<engine::Image>();
    image.picture = pictureIfPresent(path);
    image.color = image.picture.empty() ? placeholder : engine::Color{1, 1, 1, 1};
    return image;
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

engine::Button& button(engine::Object& parent, std::string name, engine::Vec2 anchor,
                       engine::Vec2 offset, engine::Vec2 size, std::string caption,
                       std::string operation, std::function<void()> call,
                       std::string argument) {
    engine::Object& o = placed(parent, std::move(name), anchor, offset, size);
    picture(o, "UI/Button", {0.55f, 0.18f, 0.36f, 1});
    auto& b = o.add<engine::Button>();
    b.bind(std::move(operation), std::move(call), std::move(argument));
    label(stretched(o, "label"), std::move(caption), 54);
    return b;
}

}  // namespace lovelines::design
