/*
 * Walks scripts with StoryCursor and compares the steps it hands out with traces written as text.
 * The script is parsed into records, the cursor starts at a given line, and a call of next()
 * yields one step, which describe turns into text such as BG@0. Jumps are followed inside next(),
 * so a good jump shows only as the origin of the step it led to. Steps that play on form a chain
 * up to one that waits, and a chain that leads back to itself without waiting ends in a fault.
 */
#include "story/story_cursor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "story/script_reader.h"

namespace {

using lovelines::DialogueLine;
using lovelines::StoryCursor;
using lovelines::StoryStep;

std::vector<DialogueLine> recordsOf(std::string_view script) {
    std::vector<DialogueLine> records;
    auto error = lovelines::script::parse(script, records);
    EXPECT_FALSE(error) << (error ? error->what : "");
    return records;
}

// One step as the table writes it: its kind, what it carries, "@" the line, "<" the jump that
// led there; a step that waits ends the chain with " |".
std::string describe(const StoryStep& step, const std::vector<DialogueLine>& records) {
    using Kind = StoryStep::Kind;
    // Indexed by the enum's value, so the order must follow StoryStep::Kind. The empty slot
    // belongs to Animation, which takes its word from kAnimations instead.
    constexpr std::string_view kKinds[] = {"Speak", "BG",      "Dress", "Sound", "Item",
                                           "",      "Choices", "End",   "Fault"};
    constexpr std::string_view kAnimations[] = {"", "WrapLeft", "WrapRight", "Clock"};
    std::string out(step.kind == Kind::Animation ? kAnimations[static_cast<int>(step.animation)]
                                                 : kKinds[static_cast<int>(step.kind)]);
    if (step.kind == Kind::Speak) out += ":" + std::string(step.record->name);
    if (step.kind == Kind::Choices) out += "(" + std::to_string(step.options.size()) + ")";
    if (step.kind == Kind::End) out += "(" + std::to_string(step.chapter) + ")";
    // A fault that plays on is a line passed over; one that waits is the loop fault, which gets
    // its own word so that traces tell the two apart.
    if (step.kind == Kind::Fault && !step.playsOn()) out = "Cycle";
    out += "@" + std::to_string(step.line);
    // jump points into the record list, so its distance from the start is the jump's line number.
    // That holds only if records is the very vector the cursor was given.
    if (step.jump) out += "<" + std::to_string(step.jump - records.data());
    if (!step.playsOn()) out += " |";
    return out;
}

struct CursorCase {
    std::string name;
    std::string script;
    int32_t start;
    int steps;
    std::string trace;
    std::vector<std::string> notes;
    int32_t lineAfter;
    friend void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }
};

class StoryCursorWalk : public ::testing::TestWithParam<CursorCase> {};

TEST_P(StoryCursorWalk, ReadsEachLineAsTheStepItAsksFor) {
    const CursorCase& c = GetParam();
    std::vector<DialogueLine> records = recordsOf(c.script);
    StoryCursor cursor(records, c.start);
    std::string trace;
    std::vector<std::string> notes;
    for (int i = 0; i < c.steps; ++i) {
        StoryStep step = cursor.next();
        trace += (trace.empty() ? "" : " ") + describe(step, records);
        // A note does not always mean a skipped line: a choice set of ten entries is shown with
        // eight and still carries one.
        if (!step.note.empty()) notes.push_back(step.note);
    }
    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(notes, c.notes);
    EXPECT_EQ(cursor.line(), c.lineAfter);
}

const std::string kGoesOn = "; the story goes on at the next line";

INSTANTIATE_TEST_SUITE_P(
    Cases, StoryCursorWalk,
    ::testing::Values(
        CursorCase{"StageLinesPlayOnToTheSpeaker",
                   "BG;1\nSound;OneShot;2\nDress;Sara;2\nAlex;Hi;1;L;Dialogue\n",
                   0,
                   4,
                   "BG@0 Sound@1 Dress@2 Speak:Alex@3 |",
                   {},
                   4},
        CursorCase{"AutoJumpIsFollowedWithinTheStep",
                   "A;one;1;L;Dialogue\nAutoJump;3\nB;passed;1;L;Dialogue\nC;landed;1;L;Dialogue\n",
                   0,
                   3,
                   "Speak:A@0 | Speak:C@3<1 | Speak:@4 |",
                   {},
                   5},
        CursorCase{
            "BrokenJumpsAreSkipped",
            "AutoJump;abc\nAutoJump;-1\nAutoJump;9\nB;after;1;L;Dialogue\n",
            0,
            4,
            "Fault@0 Fault@1 Fault@2 Speak:B@3 |",
            {"AutoJump needs a line number, not \"abc\"" + kGoesOn,
             "AutoJump to record -1, which does not exist (the records are 0 to 3)" + kGoesOn,
             "AutoJump to record 9, which does not exist (the records are 0 to 3)" + kGoesOn},
            4},
        CursorCase{"AnimationsWaitAndAnUnknownOneIsSkipped",
                   "Animation;ScreenWrapUpLeft\nAnimation;ScreenWrapUpRight\n"
                   "Animation;ClockAnimation;Two hours\nAnimation;Spin\nItem;MobileCall\n",
                   0,
                   5,
                   "WrapLeft@0 | WrapRight@1 | Clock@2 | Fault@3 Item@4 |",
                   {"Animation;Spin is none of ScreenWrapUpLeft, ScreenWrapUpRight, "
                    "ClockAnimation" +
                    kGoesOn},
                   5},
        CursorCase{"ChoiceSetsShowAtMostEightAndNoneIsSkipped",
                   "Options;a:line,1;b:line,2\nOptions\nOptions;1;2;3;4;5;6;7;8;9;10\n",
                   0,
                   3,
                   "Choices(2)@0 | Fault@1 Choices(8)@2 |",
                   {"the choice set has no entries" + kGoesOn,
                    "the choice set has 10 entries; only the first 8 are shown"},
                   3},
        CursorCase{"TheChapterEndCarriesItsNumber",
                   "EndChapter;x\nEndChapter;3\n",
                   0,
                   2,
                   "Fault@0 End(3)@1 |",
                   {"EndChapter needs a chapter number, not \"x\"" + kGoesOn},
                   2},
        CursorCase{"ALoopWithoutALineThatWaitsEndsInAFault",
                   "BG;1\nAutoJump;0\n",
                   0,
                   3,
                   "BG@0 BG@0<1 Cycle@1 |",
                   {"these lines lead back to themselves without a line that waits; the story "
                    "waits for the next tap"},
                   1},
        CursorCase{"AJumpToItselfEndsInAFault",
                   "AutoJump;0\n",
                   0,
                   1,
                   "Cycle@0<0 |",
                   {"these lines lead back to themselves without a line that waits; the story "
                    "waits for the next tap"},
                   0},
        CursorCase{"ALoopThroughALineThatWaitsIsNoFault",
                   "A;again;1;L;Dialogue\nAutoJump;0\n",
                   0,
                   4,
                   "Speak:A@0 | Speak:A@0<1 | Speak:A@0<1 | Speak:A@0<1 |",
                   {},
                   1},
        CursorCase{"PastTheEndReadsAsEmptyDialogue",
                   "A;only;1;L;Dialogue\n",
                   1,
                   2,
                   "Speak:@1 | Speak:@2 |",
                   {},
                   3},
        CursorCase{"NoRecordsAtAll", "", 0, 1, "Speak:@0 |", {}, 1},
        CursorCase{"ALineBeforeTheFirstGoesOnFromTheFirst",
                   "A;first;1;L;Dialogue\n",
                   -3,
                   2,
                   "Fault@-3 Speak:A@0 |",
                   {"the story was sent to record -3, which does not exist; it goes on from "
                    "the first line"},
                   1}),
    [](const auto& info) { return info.param.name; });

// An item the stage cannot show is skipped by the stage, not the cursor; a loop through it is
// still one chain, so it still ends.
TEST(StoryCursor, ALineTheStageSkipsStaysInTheChainAndItsBound) {
    std::vector<DialogueLine> records = recordsOf("Item;bogus\nAutoJump;0\n");
    StoryCursor cursor(records, 0);
    std::string trace;
    for (int i = 0; i < 3; ++i) {
        StoryStep step = cursor.next();
        trace += (trace.empty() ? "" : " ") + describe(step, records);
        if (step.kind == StoryStep::Kind::Item) cursor.continueAt(step.line + 1);
    }
    EXPECT_EQ(trace, "Item@0 | Item@0<1 | Cycle@1 |");
}

TEST(StoryCursor, AStepCarriesTheFieldsOfItsRecord) {
    std::vector<DialogueLine> records =
        recordsOf("AutoJump;2\nX;x;1;L;Dialogue\nOptions;Go:line,0;Stay_PREMIUM:line,1\n");
    StoryCursor cursor(records, 0);
    StoryStep step = cursor.next();
    ASSERT_EQ(step.kind, StoryStep::Kind::Choices);
    EXPECT_EQ(step.record, &records[2]);
    EXPECT_EQ(step.jump, &records[0]);
    // Entries arrive unsplit, with the target and the _PREMIUM ending still in their text.
    EXPECT_EQ(std::vector(step.options.begin(), step.options.end()),
              (std::vector<std::string_view>{"Go:line,0", "Stay_PREMIUM:line,1"}));
}

}  // namespace
