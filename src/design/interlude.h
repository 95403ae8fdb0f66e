#pragma once
// The interludes a "scene" choice loads ("Scene1"), and the way back into the story.
//
// An interlude replaces the running screen: the story screen goes (its reading position was
// saved by the choice), the long-lived objects stay (the canvas, the managers, the script loader
// with the chapter's records, and the navigation stack with the story on top). Its "Continue"
// loads the scene "Story", which shows the story screen again and starts the chapter as a
// resume: the player is back at the line after the choice set.
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources.h"
#include "platform/scene.h"

namespace lovelines::design {

inline constexpr std::string_view kStoryScene = "Story";

// Registers "Scene<n>" for every interlude of the content tables, and "Story".
void registerInterludes(engine::Scene& scene);

// The interlude's words in `language`, one a line; English's when that language has none.
std::vector<std::string> interludeLines(const engine::Resources& resources,
                                        std::string_view language);

}  // namespace lovelines::design
