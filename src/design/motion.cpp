#include "design/motion.h"

#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "platform/ui.h"

namespace lovelines::design::motion {
namespace {

// A figure coming on stage: its stage rises into place, easing out, while the figure fades in
// over the first part of the rise, on the game clock (so a paused story holds it where it
// stands). Leaving, or a tap that shows the next line at once, puts the stage back in place.
class EntersWhenShown : public engine::Component {
public:
    engine::CanvasGroup* group = nullptr;
    engine::Object* stage = nullptr;
    engine::Vec2 rest{};
    float seconds = 0.35f, fadeSeconds = 0.15f, rise = 60;

protected:
    void onEnable() override {
        if (hiddenAtFrame_ == clock().frameCount()) return;
        elapsed_ = 0;
        running_ = seconds > 0;
        if (running_) apply();
    }
    void onDisable() override {
        hiddenAtFrame_ = clock().frameCount();
        if (!running_) return;
        running_ = false;
        elapsed_ = seconds;
        apply();
    }
    void onUpdate() override {
        if (!running_) return;
        elapsed_ += clock().deltaTime();
        apply();
        running_ = elapsed_ < seconds;
    }

private:
    void apply() {
        const float u = std::min(elapsed_ / seconds, 1.f);
        const float eased = 1 - (1 - u) * (1 - u);
        group->alpha = fadeSeconds > 0 ? std::min(elapsed_ / fadeSeconds, 1.f) : 1;
        stage->setAnchoredPosition({rest.x, rest.y - rise * (1 - eased)});
    }

    uint64_t hiddenAtFrame_ = UINT64_MAX;
    float elapsed_ = 0;
    bool running_ = false;
};

}  // namespace

ActionManager& decorate(engine::Object& object, TweenActionType type) {
    auto& action = object.add<ActionManager>();
    action.actionType = type;
    return action;
}

ActionManager& rockAboutUpright(engine::Object& object) {
    // The rocking turns a tenth of a turn from where the object stands, and back.
    object.localRotation.z = 18;
    return decorate(object, TweenActionType::ROTATE);
}

void sparkles(engine::Object& parent, std::initializer_list<Twinkle> twinkles,
              engine::Vec2 anchor) {
    int n = 0;
    for (const Twinkle& t : twinkles) {
        engine::Object& o = parent.addChild("sparkle" + std::to_string(++n));
        o.rect.anchorMin = o.rect.anchorMax = anchor;
        o.rect.pivot = {0.5f, 0.5f};
        o.setAnchoredPosition({t.x, t.y});
        o.rect.size = {t.side, t.side};
        auto& image = o.add<engine::Image>();
        image.picture = "UI/Sparkle";
        image.color = {1, 1, 1, 1};
        image.raycastTarget = false;
        if (n % 2) {
            decorate(o, TweenActionType::SCALE);
        } else {
            rockAboutUpright(o);
        }
    }
}

void enterWhenShown(engine::Object& figure, engine::Object& stage) {
    auto* group = figure.get<engine::CanvasGroup>();
    if (!group) group = &figure.add<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    auto& entrance = figure.add<EntersWhenShown>();
    entrance.group = group;
    entrance.stage = &stage;
    entrance.rest = stage.anchoredPosition();
}

}  // namespace lovelines::design::motion
