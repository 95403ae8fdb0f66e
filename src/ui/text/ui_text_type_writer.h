#pragma once
// Types a text into the label of its own object, one character per step on the game clock, and
// says when the line has been typed to whoever the set-up connected.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/sequence.h"

namespace engine {
class Text;
}

namespace lovelines {

class UITextTypeWriter : public engine::Component {
public:
    float speed = 0;  // seconds after each character
    engine::Text* txt = nullptr;
    std::string story;
    std::function<void()> onTyped;  // after the last character, or at once outside a game

    // Abandons the run in progress and types `storyToType` from an empty label. The first
    // character is showing when it returns; an empty text has already ended its run.
    void StartTyping(const std::string& storyToType);
    engine::Sequence PlayText();

    bool typing() const { return running_; }

protected:
    void onCreate() override;
    void onDisable() override { running_ = false; }  // the clock has ended the run

private:
    uint64_t run_ = 0;
    bool running_ = false;
};

}  // namespace lovelines
