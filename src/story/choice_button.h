#pragma once
// One button of a choice set: what its entry does when picked, and the story player that made
// it. Entries read "shown text:action,argument"; `option` holds "action,argument".
#include <string>
#include <string_view>

#include "platform/scene.h"

namespace lovelines {

class DialogueManager;

// What a choice entry shows: everything before its first ':', without the premium marker.
std::string shownChoiceText(std::string_view entry);

class ChoiceButton : public engine::Component {
public:
    std::string option;
    DialogueManager* box = nullptr;
    // The whole entry as the script wrote it, for the messages about a malformed one.
    std::string entry;

    // The first label of the button or below it.
    void SetText(const std::string& newText);
    void SetOption(const std::string& newOption);
    // Carries out the entry; bound to the button's click.
    void ParseOption();

private:
    void lineAction(const std::string& argument);
    void dressAction(const std::string& argument);
    void sceneAction(const std::string& argument);
    void reject(const std::string& why);
};

}  // namespace lovelines
