#pragma once
// Checks of the ways through a chapter: jumps that loop for ever, lines no way reaches, ways that
// run past the last line, ways that go round for ever and never end, and the 30-line break
// falling on a line it spoils.
#include "chapter_script.h"
#include "findings.h"

namespace storycheck {

void checkFlow(const ChapterScript& script, Findings& findings);

}  // namespace storycheck
