#pragma once
// The story screen: its template for the menu manager, and the copy built on every show.
#include <memory>

#include "platform/object.h"

namespace lovelines::design {

// The typewriter's pause after each character of a story line, in seconds.
inline constexpr float kStoryTypingSpeed = 0.03f;

// Kept out of the running scene; carries the state and builds copies.
std::unique_ptr<engine::Object> storyScreenTemplate();

// A fresh story screen: background, figures, thought haze, text box, choice window, phone,
// clock, gem counter and pause button, wrap-ups, break screen and pause window (each part in a
// story_stage_*.cpp of its own). Every field points into this tree.
std::unique_ptr<engine::Object> buildStoryScreen(engine::Scene& scene);

}  // namespace lovelines::design
