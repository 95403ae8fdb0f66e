#pragma once
// A repeating decorative motion for the object it is on, chosen by `actionType` and started when
// the component first starts: pulse, rocking, spin, flip, shake, punch, eye blink or on/off blink.
#include <cstdint>

#include "platform/scene.h"

namespace lovelines {

enum class TweenActionType : int32_t {
    SCALE = 0,
    ROTATE = 1,
    BLINKEYE = 2,
    ROTATE360 = 3,
    ROTATE360FLIPY = 4,
    SHAKE = 5,
    PUNCH = 6,
    BLINK = 7,
};

class ActionManager : public engine::Component {
public:
    TweenActionType actionType = TweenActionType::SCALE;

    void TweenScaleAction();
    void TweenRotateAction();
    void TweenRotate360Action();
    void TweenRotate360FlipYAction();
    void TweenShakeAction();
    void TweenPunchAction();
    void TweenBlinkEyeAction(float time);
    // One beat of the blink: the seconds to the next.
    float BlinkEye();
    void TweenBlinkAction(float time);
    float Blink();

    static void PauseAllInScene(engine::Object& gameObject);
    static void ResumeAllInScene(engine::Object& gameObject);
    static void StopAllInScene(engine::Object& gameObject);

protected:
    void onStart() override;

private:
    float scaleX() const;
};

}  // namespace lovelines
