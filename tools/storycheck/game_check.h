#pragma once
// storycheck over a scripts folder: every chapter of every language asked for, each on its own
// and each translation against the English one.
#include <optional>
#include <string>
#include <vector>

#include "chapter_script.h"
#include "check_context.h"
#include "findings.h"

namespace storycheck {

// English first: the other languages are compared with it.
const std::vector<std::string>& gameLanguages();

// What the checks can look up in an asset folder: phone screens and sounds only where the build
// has made them.
CheckContext assetContext(const engine::Resources& assets);

// All checks of one script on its own.
void checkChapter(const ChapterScript& script, const CheckContext& context, Findings& findings);

// The script of `chapter` in `language` below `scriptsFolder`; none, with `problem` saying why
// when it is given, when there is no such file or it is not a regular file.
std::optional<ChapterScript> loadChapter(const std::string& scriptsFolder,
                                         const std::string& language, int chapter,
                                         std::string* problem = nullptr);

struct GameCheckOptions {
    std::string scriptsFolder;           // holds <Language>/Dialogue<n>.txt
    std::string assetsFolder;            // pictures, clips, fonts; empty: none looked up
    std::vector<std::string> languages;  // empty: all five
    std::vector<int> chapters;           // empty: 1 to 9
    std::string fontFile;                // empty: the asset folder's body font, else the system's
};

struct GameCheck {
    Findings findings;
    int scripts = 0;  // scripts read
};

GameCheck checkGame(const GameCheckOptions& options);

}  // namespace storycheck
