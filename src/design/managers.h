#pragma once
// The long-lived objects of the set-up: the canvas the screens go on, the game manager with the
// player data, the menu manager with the screen templates, the sound manager and the script
// loader.
#include <cstdint>
#include <memory>
#include <vector>

#include "flow/game_manager.h"
#include "platform/scene.h"

namespace lovelines {
class DialogueParser;
class MenuManager;
class PersistentData;
class SoundManager;
}  // namespace lovelines

namespace lovelines::design {

struct Managers {
    GameManager* game = nullptr;
    PersistentData* data = nullptr;
    MenuManager* menu = nullptr;
    DialogueParser* parser = nullptr;
    SoundManager* sound = nullptr;
};

// The sound manager: music on a looping source named "music", effects on one named "effects",
// the clips of the content tables. It keeps itself alive when it starts, if it is the first.
SoundManager& buildSoundManager(engine::Scene& scene);

// Everything here survives scene loads. The menu manager works from templates, so every show of
// a screen builds it afresh and its start work runs each time.
Managers buildManagers(engine::Scene& scene, GameState initialState,
                       std::vector<std::unique_ptr<engine::Object>> screenTemplates);

// Starts a chapter the way chapter selection does: the chapter being played, its script and
// the story screen, then the chapter's music, background and dresses. False when the script
// could not be loaded (the story screen is not shown then).
bool startChapter(int32_t levelID);

}  // namespace lovelines::design
