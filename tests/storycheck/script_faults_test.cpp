#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures.h"
#include "platform/resources.h"
#include "platform/sdl/text_fit.h"

namespace {

using namespace storycheck_testing;
using storycheck::Finding;
using storycheck::Findings;
using storycheck::Severity;

// The resources and the context last for one call, so each check starts from the folder it was
// given; the findings are returned by value and outlive both.
Findings checked(const std::string& name, const std::string& assetsFolder = kShippedAssets) {
    engine::Resources assets(assetsFolder);
    // Static, so the font is loaded on the first call and shared by the later ones, and the
    // pointer put in the context stays valid.
    static const engine::TextFit font(kFont);
    storycheck::CheckContext context = storycheck::assetContext(assets);
    context.font = &font;
    Findings findings;
    storycheck::checkChapter(fixture("faults/" + name), context, findings);
    return findings;
}

struct Fault {
    const char* fixture;
    // Counted from 1, as an editor shows it. Jump targets inside the scripts count from 0, which
    // is why the AutoJump message gives the script's lines as starting at 0.
    int line;
    Severity severity;
    const char* says;
    bool alone = false;  // the script has no other problem
    // A folder name below kFixtures, so "assets" means kFixtures + "assets"; null takes the
    // shipped assets.
    const char* assets = nullptr;
};

// GoogleTest finds this by the argument's namespace and uses it to show a row in its output, so it
// must stay beside Fault.
void PrintTo(const Fault& f, std::ostream* out) { *out << f.fixture << ":" << f.line; }

// Adds nothing to the base class; its name ties the test body to the table, and each row runs as a
// test of its own, so one failure does not hide the rest.
class ScriptFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(ScriptFaults, AreReportedAtTheirLine) {
    const Fault& f = GetParam();
    Findings findings = checked(f.fixture, f.assets ? kFixtures + f.assets : kShippedAssets);
    const auto& all = findings.all();
    bool found = std::any_of(all.begin(), all.end(), [&](const Finding& x) {
        return x.file == "English/Dialogue1.txt" && x.line == f.line && x.severity == f.severity &&
               x.message.find(f.says) != std::string::npos;
    });
    EXPECT_TRUE(found) << f.fixture << ":" << f.line << " should say: " << f.says << "\nfound:\n"
                       << listed(findings);
    // Warnings count too. Since the expected finding was looked for above, a total of one means
    // nothing else was reported.
    if (f.alone) {
        EXPECT_EQ(all.size(), 1u) << listed(findings);
    }
}

constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;

// Rows that share a script check it afresh, so their order does not matter. Several values sit
// just past a limit: background 25 where 24 is the last, sound 13 where 12 is, expression 8 where
// 7 is. The messages quote those limits, so adding a background or a sound means changing the
// value and the text of its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFaults,
    ::testing::Values(
        // The loader's own message; the lines before the malformed one are still checked.
        Fault{"malformed.txt", 3, E, "Dress line needs a dress number"},
        Fault{"malformed.txt", 1, E, "expression 9 is outside Alex's expressions (1 to 7)"},
        Fault{"jumps.txt", 2, E,
              "AutoJump goes to line 40, outside the script (its lines are 0 to 3"},
        Fault{"jumps.txt", 3, E, "AutoJump needs a line number, not \"ten\""},
        Fault{"jumps.txt", 4, E, "EndChapter 2 ends another chapter; this is chapter 1"},
        Fault{"loop.txt", 3, E,
              "AutoJump leads back to itself without a line that waits: lines 2, 3"},
        Fault{"unreachable.txt", 3, E, "lines 3 to 5 are never reached", true},
        Fault{"past_end.txt", 2, E, "the story runs past the last line", true},
        // Ways that go round among lines that wait: the player taps on for ever.
        Fault{"no_way_out.txt", 2, E, "choice entry 1 leads where the chapter never ends", true},
        Fault{"never_ends.txt", 1, E, "the chapter never ends", true},
        Fault{"choices.txt", 2, E,
              "choice entry 1 \"No colon here\" needs \"text:action,argument\""},
        Fault{"choices.txt", 2, E, "choice entry 2: the action \"line\" needs a ','"},
        Fault{"choices.txt", 2, E, "choice entry 3: unknown action \"jump\""},
        Fault{"choices.txt", 2, E, "choice entry 4: line needs a line number, not \"two\""},
        Fault{"choices.txt", 2, W, "a choice set of 4 entries"},
        Fault{"choices.txt", 3, E, "choice entry 1: dress 5 is outside Kara's dresses (0 to 4"},
        Fault{"choices.txt", 3, E, "choice entry 2: there is no scene \"Scene7\""},
        Fault{"choices.txt", 3, E, "choice entry 3: the _PREMIUM marker must end the shown text"},
        Fault{"choices.txt", 4, W, "a choice set of 1 entry"},
        Fault{"choices.txt", 5, E, "a choice set with no entries"},
        Fault{"choices.txt", 6, E, "a choice set of 5 entries"},
        Fault{"values.txt", 1, E, "expression 8 is outside Dad's expressions (1 to 7)"},
        // A speaker outside the cast wears Kara's expressions.
        Fault{"values.txt", 2, E, "expression 0 is outside Kara's expressions"},
        Fault{"values.txt", 3, E, "dress 3 is outside Max's dresses (1 to 2)"},
        Fault{"values.txt", 4, W, "Dad has no dresses to change"},
        Fault{"values.txt", 5, W, "\"Nobody\" has no dresses"},
        Fault{"values.txt", 6, E, "one-shot sound 13 is outside the sounds (1 to 12)"},
        Fault{"values.txt", 7, W, "Sound;BGM plays nothing"},
        Fault{"values.txt", 8, W, "sound kind \"Boom\" plays nothing"},
        Fault{"values.txt", 9, E, "background 25 is outside the backgrounds (0 to 24)"},
        Fault{"values.txt", 10, E, "there is no phone item \"MobileSms20\""},
        Fault{"values.txt", 11, W, "animation \"Spin\" does nothing"},
        Fault{"values.txt", 12, E, "the clock needs a time text"},
        Fault{"speakers.txt", 1, W, "position \"X\" is none of L, R, N"},
        Fault{"speakers.txt", 2, W, "popup type \"Shout\" is none of Speaker, Dialogue, Thinking"},
        Fault{"speakers.txt", 3, W, "\"Waiter\" has no figure of its own and is shown with Kara's"},
        Fault{"text_fit.txt", 1, E, "the text does not fit its box"},
        Fault{"text_fit.txt", 2, E, "the text (with Kara named Annabelle-Jo) does not fit"},
        Fault{"text_fit.txt", 3, E, "choice entry 1 does not fit its box"},
        Fault{"text_fit.txt", 4, E, "the clock's text does not fit its box"},
        // These fit at the normal size and only the large one overflows them.
        Fault{"text_fit_large.txt", 1, E,
              "choice entry 1 does not fit its box at the large text size"},
        Fault{"text_fit_large.txt", 2, E,
              "the clock's text does not fit its box at the large text size"},
        // Phone screens are looked up where the build made them; this folder has one.
        Fault{"pictures.txt", 1, E, "there is no picture Bg/3", false, "assets"},
        Fault{"pictures.txt", 3, E, "there is no picture MobileScreen/MobileText", false,
              "assets"}));

TEST(BreakRule, AChoiceSetAt30IsSpoiltOnlyWhenATapPlaysIt) {
    Findings byTap = checked("break_by_tap.txt");
    // Stops the test when the count is wrong, since the next lines index into the list.
    ASSERT_EQ(byTap.count(Severity::Error), 1) << listed(byTap);
    // Entry 0 is taken to be that one error, so a warning listed ahead of it would break these two
    // expectations.
    EXPECT_EQ(byTap.all()[0].line, 30);
    EXPECT_NE(byTap.all()[0].message.find("falls on this choice set"), std::string::npos);

    Findings byChoice = checked("break_by_choice.txt");
    // Stricter than the case above: not even a warning may appear when a choice leads to the set.
    EXPECT_EQ(byChoice.all().size(), 0u) << listed(byChoice);
}

}  // namespace
