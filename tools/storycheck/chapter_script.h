#pragma once
// One chapter script as the game reads it: the loader's records, and where the loader stopped.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "story/dialogue_line.h"
#include "story/script_reader.h"

namespace storycheck {

struct ChapterScript {
    std::shared_ptr<const std::string> text;  // the bytes the records' texts may point into
    std::string label;                        // "English/Dialogue3.txt"
    std::string language;                     // "English"
    int chapter = 0;                          // 1 to 9
    std::vector<lovelines::DialogueLine> lines;
    // The first malformed line; the records before it are in `lines`.
    std::optional<lovelines::script::Error> malformed;
    int fileLines = 0;  // lines in the file, also those the loader never reached

    bool complete() const { return !malformed.has_value(); }
    int count() const { return static_cast<int>(lines.size()); }
};

// A line's kind: the direction's keyword, or "dialogue" for every other first field.
std::string kindOf(const lovelines::DialogueLine& line);

ChapterScript readChapter(std::string_view text, std::string label, std::string language,
                          int chapter);

// How many lines the loader sees in `text` (LF, CR LF and CR end a line).
int countLines(std::string_view text);

}  // namespace storycheck
