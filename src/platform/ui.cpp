/*
 * Gives the UI components their behaviour: sizing an image to its picture, editing a text field,
 * running a button's call and playing animation clips. Typed text, from the scene's input or set
 * directly, goes through one filter that drops control characters and applies the limit. An
 * animator advances its time on update, and both that and play write the sampled values straight
 * into the target objects.
 */
#include "platform/ui.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/utf8.h"

namespace engine {

void Image::setNativeSize() {
    Scene* s = scene();
    if (!s || picture.empty()) return;
    if (auto size = s->resources().pictureSize(picture)) object().rect.size = *size;
}

void InputField::setTextAsTyped(std::string_view typed) {
    text.clear();
    appendTyped(typed);
}

void InputField::appendTyped(std::string_view typed) {
    std::string clean = utf8::printable(typed);
    // Room is counted in code points: with a limit of 10 and 8 held, 2 more fit. The min keeps the
    // unsigned subtraction from wrapping when the text is already over the limit.
    size_t room = characterLimit == 0
                      ? SIZE_MAX
                      : characterLimit - std::min(characterLimit, utf8::length(text));
    text += utf8::prefix(clean, room);
}

void InputField::eraseLast() { utf8::popBack(text); }

void InputField::onUpdate() {
    if (!focused) return;
    Input& in = scene()->input();
    // Erasing comes first, so a frame with both removes an old character, not a newly typed one.
    if (in.erase) eraseLast();
    if (!in.typed.empty()) appendTyped(in.typed);
}

void Button::click() {
    if (!onClick.call) return;
    auto call = onClick.call;  // the call may replace this button's binding, or remove it
    scene()->guarded(&object(), call);
}

void Animator::play(const std::string& state) {
    current_ = state;
    time_ = 0;
    apply();
}

void Animator::onUpdate() {
    if (current_.empty()) return;
    auto it = states.find(current_);
    if (it == states.end()) return;
    time_ += clock().deltaTime();
    if (it->second.loop && it->second.length > 0) {
        while (time_ > it->second.length) time_ -= it->second.length;
    }
    apply();
}

namespace {
// Keys (0, 0) and (2, 10) at time 0.5 give u = 0.25 and the value 2.5. Times outside the keys hold
// the nearest end value.
float sample(const std::vector<std::pair<float, float>>& keys, float t) {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            auto [t0, v0] = keys[i - 1];
            auto [t1, v1] = keys[i];
            float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1;
            return v0 + (v1 - v0) * u;
        }
    }
    return keys.back().second;
}
}  // namespace

void Animator::apply() {
    auto it = states.find(current_);
    if (it == states.end()) return;
    for (const auto& track : it->second.tracks) {
        Object* target = track.target.empty() ? &object() : object().find(track.target);
        if (!target) continue;
        float v = sample(track.keys, time_);
        using P = AnimationTrack::Property;
        switch (track.property) {
            case P::PositionX:
                target->localPosition.x = v;
                break;
            case P::PositionY:
                target->localPosition.y = v;
                break;
            case P::ScaleX:
                target->localScale.x = v;
                break;
            case P::ScaleY:
                target->localScale.y = v;
                break;
            case P::RotationZ:
                target->localRotation.z = v;
                break;
            case P::Alpha:
                // With both components present, only the group's alpha changes and the image keeps
                // its own.
                if (auto* g = target->get<CanvasGroup>()) {
                    g->alpha = v;
                } else if (auto* img = target->get<Image>()) {
                    img->color.a = v;
                }
                break;
        }
    }
}

}  // namespace engine
