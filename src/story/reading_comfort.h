#pragma once
// Puts the player's reading settings in force on the story screen: the typewriter's pause per
// character, the size of the words with the boxes that hold them, and the clips that calm
// motion swaps. Applied whenever the screen shows and again each time a setting changes, so the
// next line is typed by them.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace engine {
class Animator;
class Object;
class Text;
}  // namespace engine

namespace lovelines {

class UITextTypeWriter;

class ReadingComfort : public engine::Component {
public:
    // A box, or a label, that grows with the text size. Set up with the story screen.
    struct Grows {
        engine::Object* object = nullptr;
        engine::Vec2 normal, large;    // its size
        engine::Text* text = nullptr;  // its words, when it has any
        float normalFont = 0, largeFont = 0;
    };
    std::vector<Grows> grows;
    // An animation state that plays another clip of the same length while motion is calmed.
    struct Calmed {
        engine::Animator* player = nullptr;
        std::string state;
        engine::AnimationClip moving, calm;
    };
    std::vector<Calmed> calmed;
    UITextTypeWriter* typewriter = nullptr;
    float typingSpeed = 0;  // the pause at the normal speed

    void Apply();

protected:
    void onEnable() override { Apply(); }
};

}  // namespace lovelines
