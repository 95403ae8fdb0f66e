#pragma once
// Reads the story aloud while the player has it on: each line as it starts to type (the
// speaker's shown name first when it changes), the entries of a choice set when it opens, the
// messages of the phone when it shows. Whatever comes next cuts short what is being said, and
// leaving the story screen stops the voice.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace lovelines {

class ChoiceButton;
class DialogueManager;

class ReadAloud : public engine::Component {
public:
    // Set up with the story screen.
    DialogueManager* player = nullptr;
    engine::Text* nameBox = nullptr;
    engine::Object* phone = nullptr;
    // The messages a phone picture shows, as they are to be said, in the player's language.
    std::function<std::vector<std::string>(std::string_view picture)> phoneMessages;

    // The typewriter has begun a line.
    void LineStarted(const std::string& text);

    // The voice's short language tag for one of the game's languages ("French": "fr").
    static std::string_view languageTag(std::string_view language);

protected:
    // On the story player's object, after the player: the name box is up to date by now.
    void onUpdate() override;
    void onDisable() override;

private:
    bool wanted() const;
    void sayAnew(const std::vector<std::string>& texts);

    std::string pendingLine_;
    bool linePending_ = false;
    std::string lastName_;
    const ChoiceButton* choicesSaid_ = nullptr;
    std::string phoneSaid_;
};

}  // namespace lovelines
