#pragma once
// How far apart a chapter's choices lead. For each choice set: the records each entry plays on
// its own before its way meets a record that every entry of the set can reach (from there on
// the reader sees the same story whichever entry was picked). A writer sees at a glance which
// choices are only flavour.
//
// Counting: every record on the way counts once, the meeting record excluded, except AutoJump
// lines, which show nothing. A choice set inside an entry's way splits it: the entry has a
// shortest and a longest way. A way that meets nothing ends at its own EndChapter (or runs past
// the last line), and counts to there.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "chapter_script.h"

namespace storycheck {

struct EntryBranch {
    std::string label;             // the text its button shows
    std::string action;            // "line", "dress", "scene" or what the entry names
    bool goes = false;             // false: the entry is malformed and leads nowhere
    int32_t from = 0;              // the record it plays first
    int fewest = 0;                // records of its own on its shortest way
    int most = 0;                  // ... on its longest way
    bool endless = false;          // its own records hold a loop: no longest way
    std::optional<int32_t> meets;  // where its shortest way meets the others; none: it never does
};

struct ChoiceBranches {
    int32_t line = 0;  // the choice set's record
    // Every entry goes on at the same record and one of them dresses Kara: an outfit choice.
    bool outfit = false;
    std::vector<EntryBranch> entries;

    // The fewest records of its own that any entry plays (0 for a set with no entry that goes).
    int fewest() const;
};

std::vector<ChoiceBranches> choiceBranches(const ChapterScript& script);

// Fewer records than this of its own and an entry is only flavour.
inline constexpr int kFlavourOnly = 4;

// The report for one chapter, lines 1-based as an editor shows them:
//   English/Dialogue1.txt:21: choice set of 2: 3 to 4 records of its own per entry
//     "Admit you missed him": 4 records, meets the others at line 30
void printBranches(const ChapterScript& script, const std::vector<ChoiceBranches>& sets,
                   std::ostream& out);

}  // namespace storycheck
