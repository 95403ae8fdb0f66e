#pragma once
// Checks that every text the story shows fits its box at both text sizes the player can pick,
// measured with the game's own font and word wrap.
#include "chapter_script.h"
#include "findings.h"
#include "platform/sdl/text_fit.h"

namespace storycheck {

// Players rename Kara; texts must fit with a long name in her place.
inline constexpr const char* kLongestName = "Annabelle-Jo";

void checkTextFit(const ChapterScript& script, const engine::TextFit& font, Findings& findings);

}  // namespace storycheck
