#pragma once
// The design's entry point: builds the game's objects in the running scene. The composition root
// (app/) has made the ports and the scene by then.
#include <optional>
#include <string>

#include "platform/scene.h"

namespace lovelines::design {

struct StartOptions {
    std::optional<std::string> lang;
    std::optional<int> chapter;
    std::optional<int> line;
    std::optional<std::string> scriptsDir;
    bool headless = false;
};

void buildGame(engine::Scene& scene, const StartOptions& options);

}  // namespace lovelines::design
