/*
 * Turns a script's bytes into records plus a line count taken separately, so the count also covers
 * lines after the one that stopped the loader.
 */
#include "chapter_script.h"

namespace storycheck {

std::string kindOf(const lovelines::DialogueLine& line) {
    for (const char* k :
         {"Options", "BG", "Animation", "AutoJump", "Item", "EndChapter", "Dress", "Sound"})
        if (line.name == k) return k;
    return "dialogue";
}

int countLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lines = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        ++lines;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    // A last line without an ending still counts: "a\r\nb" gives 2, an empty text 0.
    bool unterminated = !text.empty() && text.back() != '\n' && text.back() != '\r';
    return lines + (unterminated ? 1 : 0);
}

ChapterScript readChapter(std::string_view text, std::string label, std::string language,
                          int chapter) {
    ChapterScript s;
    s.label = std::move(label);
    s.language = std::move(language);
    s.chapter = chapter;
    // The parse must read this copy, not the caller's `text`, because records may point into it.
    s.text = std::make_shared<const std::string>(text);
    s.malformed = lovelines::script::parse(*s.text, s.lines);
    s.fileLines = countLines(*s.text);
    return s;
}

}  // namespace storycheck
