#pragma once
// Checks that a translation keeps the reference script's structure line for line: only the
// texts a player reads may differ, everything the player and the stage act on must be equal.
#include "chapter_script.h"
#include "findings.h"

namespace storycheck {

// Differing lines reported per file before the rest are summed up in one line.
inline constexpr int kDifferingLinesShown = 20;

void compareStructure(const ChapterScript& reference, const ChapterScript& translation,
                      Findings& findings);

}  // namespace storycheck
