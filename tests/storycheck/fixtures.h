/*
 * Turns a fixture file into a parsed chapter, and a list of findings into text that a failing test
 * can print. The paths come from folders fixed at build time.
 */
#pragma once
// The tests' small scripts, read and checked as the English script of chapter 1.
#include <sstream>
#include <string>

#include "chapter_script.h"
#include "findings.h"
#include "game_check.h"
#include "support/temp_folder.h"

namespace storycheck_testing {

inline const std::string kFixtures = LOVELINES_SOURCE_DIR "/tests/storycheck/fixtures/";
inline const std::string kShippedAssets = LOVELINES_SOURCE_DIR "/assets";
inline const std::string kFont = LOVELINES_BINARY_DIR "/assets/Fonts/Body.ttf";

using testing_support::readFile;

// Only the label varies: a script labelled French is still read as English, chapter 1. A missing
// file gives readFile's empty text, so a misspelt name yields an empty script here.
inline storycheck::ChapterScript fixture(const std::string& name,
                                         const std::string& label = "English/Dialogue1.txt") {
    return storycheck::readChapter(readFile(kFixtures + name), label, "English", 1);
}

inline std::string listed(const storycheck::Findings& findings) {
    std::ostringstream out;
    findings.print(out);
    return out.str();
}

}  // namespace storycheck_testing
