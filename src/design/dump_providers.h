#pragma once
// What the headless `dump` shows of the game: the story player, the game state and the
// navigation stack. (The analytics events of the run are the engine's own part of the dump.)
#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}  // namespace engine

namespace lovelines::design {

// {"chapter", "lineNum", "characterName", "dialogue", "nameBox", "shownText", "playerTalking",
// "isTyping", "isAnimationPlaying", "lineBreakCount", "figure" (the figure shown, -1 none),
// "bgLeft", "choices" (the choice buttons' texts, in order), "pictures" ({"background", "box",
// "phone", "expression", "body"}: what each shows now, "" when hidden)}; null while there is no
// story screen.
nlohmann::ordered_json storyDump(const engine::Scene& scene);
// The current game state's number; null without a game manager.
nlohmann::ordered_json stateDump();
// The navigation stack's state numbers, bottom first.
nlohmann::ordered_json stackDump();

}  // namespace lovelines::design
