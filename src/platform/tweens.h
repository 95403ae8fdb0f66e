#pragma once
// The tween facility: animates an object's scale, rotation or position over time on the game
// clock, once, looping or back and forth, with a call when a one-off tween completes; pause,
// resume and stop every tween of an object and its children. A tween goes with its object.
//
//   scene.system<engine::Tweens>().scaleTo(icon, {1.1f, 1.1f, 0}, 0.2f)
//       .setEase(engine::TweenEase::Linear).setRepeat(engine::TweenRepeat::PingPong);
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace engine {

enum class TweenEase { Default, Linear, InOutQuad, InCubic };
enum class TweenRepeat { None, Loop, PingPong };

class Tweens : public FrameSystem {
public:
    class Tween {
    public:
        Tween& setEase(TweenEase e) {
            ease = e;
            return *this;
        }
        Tween& setRepeat(TweenRepeat r) {
            repeat = r;
            return *this;
        }
        // Called when a tween without repetition completes.
        Tween& onComplete(std::function<void()> call) {
            done = std::move(call);
            return *this;
        }

    private:
        friend class Tweens;
        enum class Kind { Scale, Rotate, Shake, Punch, Wait };
        uint64_t id = 0;
        Object* target = nullptr;
        Kind kind = Kind::Wait;
        Vec3 start{}, amount{};  // start value; target value (scale) or amount (others)
        float duration = 0, elapsed = 0;
        int direction = 1;
        TweenEase ease = TweenEase::Default;
        TweenRepeat repeat = TweenRepeat::None;
        bool paused = false, finished = false;
        std::function<void()> done;
        std::function<float()> tick;
    };

    Tween& scaleTo(Object& target, Vec3 scale, float seconds);
    // Turns are full turns: -0.1 about z rocks by 36 degrees.
    Tween& rotateBy(Object& target, Vec3 turns, float seconds);
    Tween& shakePosition(Object& target, Vec3 amount, float seconds);
    Tween& punchPosition(Object& target, Vec3 amount, float seconds);
    // Changes nothing: a timer that belongs to the object like its other tweens.
    Tween& wait(Object& target, float seconds);
    // A timer that keeps its slot: `tick` runs every time it is due and gives the seconds to the
    // next time (0 or less ends it), so a steady rhythm (a blink) makes nothing new per beat.
    Tween& every(Object& target, float seconds, std::function<float()> tick);

    void pauseAll(Object& root);
    void resumeAll(Object& root);
    void stopAll(Object& root);
    size_t countFor(const Object& root) const;

    void lateUpdate(Scene& scene) override;
    void objectRemoved(Object& object) override;

    static float curve(TweenEase ease, float u);

private:
    Tween& add(Object& target, Tween::Kind kind, Vec3 start, Vec3 amount, float seconds);
    void step(Scene& scene, Tween& t);
    template <class F>
    void forSubtree(const Object& root, F&& f);

    std::vector<Tween> tweens_;
    uint64_t lastId_ = 0;
    bool updating_ = false;
};

}  // namespace engine
