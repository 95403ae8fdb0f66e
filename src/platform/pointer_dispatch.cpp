/*
 * Turns the frame's pointer edges into button clicks and field focus. A press remembers the
 * active, interactable button under it, and the release clicks that button only if it is still
 * usable and is again the one found. Frames with neither edge return at once.
 */
#include "platform/pointer_dispatch.h"

#include "platform/layout.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace engine {
namespace {

// Hands presses to buttons: a button fires when the press that went down on it comes up on it,
// which is always a later frame than the press.
class PointerState : public FrameSystem {
public:
    void lateUpdate(Scene&) override {}
    Ref<Button> pressed;
    Ref<InputField> focused;
};

}  // namespace

void dispatchPointer(Scene& scene) {
    Input& in = scene.input();
    if (!in.pointerPressed && !in.pointerReleased) return;
    auto& state = scene.system<PointerState>();
    auto buttonAt = [&]() -> Button* {
        // aimedAt, when set, stands in for the hit test; it is cleared only on release, so one aim
        // can serve both edges.
        Object* target = in.aimedAt ? in.aimedAt.get() : hitTest(scene, in.pointer);
        return target ? target->getInParents<Button>() : nullptr;
    };
    if (in.pointerPressed) {
        Object* target = in.aimedAt ? in.aimedAt.get() : hitTest(scene, in.pointer);
        Button* button = target ? target->getInParents<Button>() : nullptr;
        state.pressed =
            (button && button->interactable && button->isActiveAndEnabled()) ? button : nullptr;
        InputField* field = target ? target->getInParents<InputField>() : nullptr;
        // A press that misses the focused field, even on empty space, takes its focus away.
        if (InputField* old = state.focused.get(); old && old != field) old->focused = false;
        if (field && field->isActiveAndEnabled()) field->focused = true;
        state.focused = field;
    }
    if (in.pointerReleased) {
        Button* pressed = state.pressed.get();
        // Cleared before the click, so the press is spent whatever the handler does.
        state.pressed = nullptr;
        if (pressed && pressed->interactable && pressed->isActiveAndEnabled() &&
            buttonAt() == pressed)
            pressed->click();
        in.aimedAt = nullptr;
    }
}

}  // namespace engine
