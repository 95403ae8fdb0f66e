#pragma once
// A chapter's choice graph in Graphviz DOT: a node per run of lines between choices (from the
// start or a line a choice or jump leads to, up to the next choice set or the chapter's end),
// an edge per choice entry labelled with its shown text.
#include <ostream>

#include "chapter_script.h"

namespace storycheck {

void writeChoiceGraph(const ChapterScript& script, std::ostream& out);

}  // namespace storycheck
