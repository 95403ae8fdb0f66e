#pragma once
// Puts the player's reading settings in force on the story screen: the typewriter's pause per
// character and the size of the words with the boxes that hold them. Applied whenever the
// screen shows and again each time a setting changes, so the next line is typed by them.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {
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
        engine::Vec2 normal, large;  // its size
        engine::Text* text = nullptr;  // its words, when it has any
        float normalFont = 0, largeFont = 0;
    };
    std::vector<Grows> grows;
    UITextTypeWriter* typewriter = nullptr;
    float typingSpeed = 0;  // the pause at the normal speed

    void Apply();

protected:
    void onEnable() override { Apply(); }
};

}  // namespace lovelines
