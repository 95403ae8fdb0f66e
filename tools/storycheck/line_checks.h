#pragma once
// Checks of each record on its own: the values of every direction, the speakers' fields and
// the entries of choice sets, against the content tables and the asset folder.
#include "chapter_script.h"
#include "check_context.h"
#include "findings.h"

namespace storycheck {

void checkLines(const ChapterScript& script, const CheckContext& context, Findings& findings);

// The record numbers a jump may name: up to the script's end, or the file's end when the loader
// stopped early (the rest of the file still has lines, just unread).
int jumpLimit(const ChapterScript& script);

}  // namespace storycheck
