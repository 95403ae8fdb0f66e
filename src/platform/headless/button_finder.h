#pragma once
// The button a headless `click NAME` means. NAME is matched exactly, in this order, each step
// only when the one before found nothing: an object's name; the binding's "operation:argument"
// or its bare operation; a label's text (the button is the label's object or above it). Only
// active buttons are looked at; the one found must be interactable, and must be the only one.
#include <string>
#include <string_view>

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace engine::headless {

struct ButtonMatch {
    Button* button = nullptr;
    std::string error;  // set when there is no button
};

ButtonMatch findButton(const Scene& scene, std::string_view name);

}  // namespace engine::headless
