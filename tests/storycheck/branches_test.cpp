#include "branches.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fixtures.h"

namespace {

using namespace storycheck_testing;
using storycheck::ChoiceBranches;
using storycheck::EntryBranch;

struct Branch {
    int set;  // 0-based record of the choice set
    const char* entry;
    int fewest, most;
    bool endless;
    int meets;  // 0-based record; -1: never meets the others
};

void PrintTo(const Branch& b, std::ostream* out) { *out << b.set << " " << b.entry; }

const EntryBranch* find(const std::vector<ChoiceBranches>& sets, const Branch& b) {
    for (const ChoiceBranches& set : sets)
        if (set.line == b.set)
            for (const EntryBranch& e : set.entries)
                if (e.label == b.entry) return &e;
    return nullptr;
}

class Branches : public ::testing::TestWithParam<Branch> {};

TEST_P(Branches, CountTheRecordsEachEntryPlaysBeforeTheWaysMeet) {
    const Branch& b = GetParam();
    const auto sets = storycheck::choiceBranches(fixture("branches.txt"));
    const EntryBranch* e = find(sets, b);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->fewest, b.fewest);
    if (!b.endless) {
        EXPECT_EQ(e->most, b.most);
    }
    EXPECT_EQ(e->endless, b.endless);
    EXPECT_EQ(e->meets.value_or(-1), b.meets);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Branches,
    ::testing::Values(
        // A choice set inside an entry splits it into a shortest and a longest way.
        Branch{1, "The harbour", 4, 5, false, 16},
        // A sound counts, a jump does not.
        Branch{1, "The bakery", 3, 3, false, 16}, Branch{1, "The park", 2, 2, false, 16},
        // The inner set meets where the outer one does.
        Branch{4, "Boats", 1, 1, false, 16}, Branch{4, "Chips", 2, 2, false, 16},
        // Asking again comes back to the choice set: a loop with no longest way.
        Branch{19, "Ask again", 2, 0, true, 22}, Branch{19, "Go on", 0, 0, false, 22},
        // The interlude returns after the choice set: those lines are its own.
        Branch{22, "Daydream", 4, 4, false, 27}, Branch{22, "Stay awake", 0, 0, false, 27},
        // Two endings never meet: each counts to its own EndChapter.
        Branch{27, "North", 3, 3, false, -1}, Branch{27, "South", 2, 2, false, -1}));

TEST(Branches, OnlyASetWhoseEntriesDifferInKarasDressIsAnOutfitChoice) {
    const auto sets = storycheck::choiceBranches(fixture("branches.txt"));
    std::vector<int> outfits;
    for (const ChoiceBranches& set : sets)
        if (set.outfit) outfits.push_back(set.line);
    // The daydream's set also has entries that all go on at once, but dresses nobody.
    EXPECT_EQ(outfits, std::vector<int>{17});
}

TEST(Branches, TheReportNamesEachSetByFileAndLine) {
    const storycheck::ChapterScript script = fixture("branches.txt");
    std::ostringstream out;
    storycheck::printBranches(script, storycheck::choiceBranches(script), out);
    for (const char* part :
         {"English/Dialogue1.txt:2: choice set of 3, the shortest entry plays 2 records of its own "
          "(flavour only)\n",
          "  \"The harbour\": 4 to 5 records, meets the others at line 17\n",
          "English/Dialogue1.txt:18: outfit choice: its entries only dress Kara\n",
          "  \"Ask again\": at least 2 records (its own records loop), meets the others at line "
          "23\n",
          "  \"Daydream\": its interlude, then 4 records, meets the others at line 28\n",
          "  \"North\": 3 records, never meets the others\n",
          "English/Dialogue1.txt: 6 choice sets (1 outfit); the widest apart at line 2 (2 records "
          "at the least), the closest at line 20 (0 records)\n"})
        EXPECT_NE(out.str().find(part), std::string::npos) << part << "\n" << out.str();
}

}  // namespace
