#pragma once
// The base of everything that gives an object behaviour or a look.
//
// Hook order, for a component of an object in the running scene:
//   onCreate   once, when the object is first active in the scene (or at once when the component
//              is added to an active object). Fields set by the set-up are in place by then.
//   onEnable   after onCreate, and each time the object becomes active again.
//   onStart    once, at the start of the first frame in which the component is active; so a
//              component made during a frame starts in the next one.
//   onUpdate   every frame while active, after every pending onStart of that frame.
//   onDisable  when the object (or a parent) is switched off, or before removal.
//   onDestroy  once, when the object or component is removed (at the end of the frame).
//   onAppPause when the app goes to the background (true) and comes back (false).
// Objects outside the running scene (templates) never see a hook. An exception escaping a hook,
// a timer, a sequence or a button handler is caught by the scene and logged with the object's
// name; the game goes on.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tracked.h"

namespace engine {

class Object;
class Scene;
class Clock;

class Component : public Tracked {
public:
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    // The running scene, or null for a template.
    Scene* scene() const;
    Clock& clock() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, and its object active in the running scene.
    bool isActiveAndEnabled() const;

    // One-shot timers calling one of this component's operations after `seconds` of game time.
    // Keyed by the operation, so the same operation can be cancelled by naming it again.
    template <class T>
    void invoke(void (T::*operation)(), double seconds);
    template <class T>
    void cancelInvoke(void (T::*operation)());
    template <class T>
    bool isInvoking(void (T::*operation)()) const;
    void cancelAllInvokes();

    // Ends every timed sequence this component started.
    void stopAllSequences();
    void stopSequence(uint64_t id);

    // Removes this component from its object at the end of the frame.
    void removeSelf();

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onAppPause(bool /*paused*/) {}

private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool started_ = false;
    bool removing_ = false;
};

}  // namespace engine
