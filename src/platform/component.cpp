/*
 * Carries the switching on and off of a component, its removal and the cancelling of its timers
 * and sequences through to the scene that runs it. The cancelling calls do nothing outside a
 * scene. Each hook runs through the scene's guard after its flag is set, so a hook that calls back
 * into setEnabled sees the new state.
 */
#include "platform/component.h"

#include "platform/object.h"
#include "platform/scene.h"

namespace engine {

Scene* Component::scene() const { return object_ ? object_->scene() : nullptr; }

Clock& Component::clock() const { return scene()->clock(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !removing_ && object_ && object_->inScene() && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Scene* s = scene();
    if (!s || !object_->activeInHierarchy() || removing_) return;
    if (enabled && !enabledCalled_) {
        if (!created_) {
            created_ = true;
            s->guarded(object_, [this] { onCreate(); });
        }
        enabledCalled_ = true;
        s->guarded(object_, [this] { onEnable(); });
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        // Sequences end before onDisable runs; timers are not touched here and go only through the
        // cancelling calls.
        s->clock().cancelSequencesOf(this);
        s->guarded(object_, [this] { onDisable(); });
    }
    s->markDirty();
}

void Component::cancelAllInvokes() {
    if (Scene* s = scene()) s->clock().cancelTimersOf(this);
}

void Component::stopAllSequences() {
    if (Scene* s = scene()) s->clock().cancelSequencesOf(this);
}

void Component::stopSequence(uint64_t id) {
    if (Scene* s = scene()) s->clock().cancelSequence(id);
}

void Component::removeSelf() {
    if (removing_) return;
    if (Scene* s = scene()) {
        s->scheduleRemoval(*this);
    } else {
        removing_ = true;
    }
}

}  // namespace engine
