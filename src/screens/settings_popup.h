#pragma once
// The reading settings, a popup over chapter selection or the paused story: text speed, text
// size, read aloud and calm motion. Each pick is saved at once and put in force on the story
// screen when one is showing.
#include <cstdint>
#include <string>
#include <vector>

#include "flow/base_menu.h"
#include "platform/math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lovelines {

class TransitionScale;

class SettingsPopup : public BaseMenu {
public:
    // One button of a setting; a setting's buttons are in the order of its values.
    struct Option {
        engine::Image* look = nullptr;
        engine::Text* caption = nullptr;
    };
    // Set up with the popup.
    std::vector<Option> speedOptions, sizeOptions, readAloudOptions, motionOptions;
    std::string chosenSprite, otherSprite;
    engine::Color chosenInk{}, otherInk{};
    engine::Object* window = nullptr;
    TransitionScale* scaleIn = nullptr;

    void SetTextSpeed(int32_t speed);
    void SetTextSize(int32_t size);
    void SetReadAloud(bool on);
    void SetReducedMotion(bool on);
    void CloseBtnCallBack();

protected:
    void onEnable() override { refresh(); }
    void onUpdate() override;

private:
    void refresh();
    void changed();
};

}  // namespace lovelines
