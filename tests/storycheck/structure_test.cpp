/*
 * Compares translated scripts with the English one and expects either no finding or exactly one.
 * Both are parsed by the same helper, the translation under a French label so that the finding
 * names its file. The comparison fills a list, whose single entry is written out and matched as a
 * whole.
 */
#include <gtest/gtest.h>

#include "fixtures.h"
#include "language_checks.h"

namespace {

using namespace storycheck_testing;

struct Translation {
    const char* fixture;
    int line;          // 0: the translation keeps the structure
    const char* says;  // the first differing field, with both files' lines
};

void PrintTo(const Translation& t, std::ostream* out) { *out << t.fixture; }

class Translations : public ::testing::TestWithParam<Translation> {};

TEST_P(Translations, KeepEverythingButTheTexts) {
    const Translation& t = GetParam();
    storycheck::ChapterScript english = fixture("structure/English.txt");
    storycheck::ChapterScript french =
        fixture(std::string("structure/") + t.fixture, "French/Dialogue1.txt");
    storycheck::Findings findings;
    storycheck::compareStructure(english, french, findings);
    // Findings count lines from 1, so 0 is free to mark a translation that must pass.
    if (t.line == 0) {
        EXPECT_TRUE(findings.all().empty()) << listed(findings);
        return;
    }
    ASSERT_EQ(findings.all().size(), 1u) << listed(findings);
    // The full text is compared, so a row's message must be complete, including the English file
    // and line it refers to.
    EXPECT_EQ(storycheck::describe(findings.all()[0]),
              "French/Dialogue1.txt:" + std::to_string(t.line) + ": error: " + t.says);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Translations,
    ::testing::Values(
        Translation{"translated.txt", 0, ""},
        Translation{"changed_expression.txt", 2,
                    "the expression is 3 where English/Dialogue1.txt:2 has 6"},
        Translation{"renamed_heroine.txt", 2,
                    "the speaker is \"Cara\" where English/Dialogue1.txt:2 has \"Kara\""},
        Translation{
            "changed_choice.txt", 4,
            "entry 2's action is \"line,4\" where English/Dialogue1.txt:4 has \"line,5\""}));

}  // namespace
