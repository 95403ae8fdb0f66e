#pragma once
// Types a text into the label of its own object, one character per pause on the game clock
// (every character due shows, however long the frame), and says when the line has been typed
// to whoever the set-up connected.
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
    std::function<void(const std::string&)> onStarted;  // a run begins with this text

    // Abandons the run in progress and types `storyToType` from an empty label. The first
    // character is showing when it returns; an empty text has already ended its run.
    void StartTyping(const std::string& storyToType);
    engine::Sequence PlayText();

    bool typing() const { return run_.running(); }

protected:
    void onCreate() override;

private:
    engine::SequenceRun run_;  // cancelled by the clock when this stops running
    std::string typed_;        // the text as it will read typed; its room serves the next line
};

}  // namespace lovelines
