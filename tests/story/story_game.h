#pragma once
// The whole game warped into a chapter of a fixture's scripts, for the story tests.
#include <string>

#include "support/in_game.h"

namespace story_testing {

inline const std::string kFixtures = LOVELINES_SOURCE_DIR "/tests/story/fixtures/";

using testing_support::writeFile;

class StoryGame : public testing_support::InGame {
public:
    // Starts chapter `chapter` of the scripts below `scripts` (<folder>/English/DialogueN.txt).
    void start(const std::string& scripts, int chapter, std::optional<int> line = {}) {
        startIn(scripts, chapter, line);
    }
    std::string shownText() { return player().dialogueBox->text; }
};

}  // namespace story_testing
