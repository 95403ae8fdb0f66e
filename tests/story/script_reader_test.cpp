/*
 * Runs script text through script::parse and compares the records with hand-built ones, then
 * checks where and with which message it stops on a bad line, and which number texts parseInt32
 * takes. Small helpers build the expected records, and tables of cases feed the parameterized
 * tests. parse appends to the caller's vector and returns an error only when it stopped early; the
 * records before the bad line stay in that vector.
 */
#include <gtest/gtest.h>

#include "story/script_reader.h"

namespace {

using lovelines::DialogueLine;
namespace script = lovelines::script;

// Records of literals: their views stay valid for the whole test.
DialogueLine said(std::string_view name, std::string_view content, int expression,
                  std::string_view position, std::string_view popupType) {
    return DialogueLine(name, content, expression, position, popupType);
}
// The number of a Dress or Sound line goes into expression; position and popup type stay empty.
DialogueLine direction(std::string_view kind, std::string_view content = "", int expression = 0) {
    return DialogueLine(kind, content, expression, "", "");
}
DialogueLine background(int n) {
    DialogueLine r = direction("BG");
    r.bgIndex = n;
    return r;
}
DialogueLine choices(std::vector<std::string_view> entries) {
    DialogueLine r = direction("Options");
    r.options = std::move(entries);
    return r;
}
// The time text of a ClockAnimation line belongs in position, because content already holds the
// animation's name.
DialogueLine clock(std::string_view time) {
    DialogueLine r = direction("Animation", "ClockAnimation");
    r.position = time;
    return r;
}

// Records hold views, so the text must outlive the returned vector, as the table's strings do. The
// message reads error only if the check fails, which is when there is an error to read.
std::vector<DialogueLine> parsed(std::string_view text) {
    std::vector<DialogueLine> out;
    auto error = script::parse(text, out);
    EXPECT_FALSE(error) << "line " << error->line << ": " << error->what;
    return out;
}

struct ReadCase {
    const char* what;
    std::string text;
    std::vector<DialogueLine> records;
};

class ScriptLines : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ScriptLines, BecomeTheirRecords) {
    EXPECT_EQ(parsed(GetParam().text), GetParam().records) << GetParam().what;
}

// Options alone is a choice set with no entries, while a semicolon after it adds one empty entry.
// Lower-case options is no keyword, so that line is dialogue by a speaker of that name. The
// byte-order mark stands in a literal of its own because B is a hex digit: joined up, the last
// escape would swallow the B of BG.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLines,
    ::testing::Values(
        ReadCase{"every kind",
                 "Alex;Hi;3;L;Dialogue\nOptions;Yes:line,4;No:scene,2\nBG;7\n"
                 "Animation;ScreenWrapUpLeft\nAnimation;ClockAnimation;9 PM\nAutoJump;12\n"
                 "Item;MobileMessenger\nEndChapter;3\nDress;Kara;2\nSound;OneShot;5\n",
                 {said("Alex", "Hi", 3, "L", "Dialogue"), choices({"Yes:line,4", "No:scene,2"}),
                  background(7), direction("Animation", "ScreenWrapUpLeft"), clock("9 PM"),
                  direction("AutoJump", "12"), direction("Item", "MobileMessenger"),
                  direction("EndChapter", "3"), direction("Dress", "Kara", 2),
                  direction("Sound", "OneShot", 5)}},
        ReadCase{"choice sets without entries and with one empty entry",
                 "Options\nOptions;",
                 {choices({}), choices({""})}},
        ReadCase{"fields past those a kind uses are ignored",
                 "Alex;Hi;1;L;Dialogue;extra;more\nBG;2;x\nAnimation;ScreenWrapUpRight;9 PM",
                 {said("Alex", "Hi", 1, "L", "Dialogue"), background(2),
                  direction("Animation", "ScreenWrapUpRight")}},
        ReadCase{"keywords are case-sensitive",
                 "options;a;1;L;Dialogue",
                 {said("options", "a", 1, "L", "Dialogue")}},
        ReadCase{"empty fields count and nothing is trimmed",
                 "System;;1;;\nAlex; Hi ;1;L ;Dialogue",
                 {said("System", "", 1, "", ""), said("Alex", " Hi ", 1, "L ", "Dialogue")}},
        ReadCase{"jump and end contents stay text until played",
                 "AutoJump;abc\nEndChapter;",
                 {direction("AutoJump", "abc"), direction("EndChapter", "")}},
        ReadCase{"CR LF, a lone CR and LF each end a line; the last needs none",
                 "BG;1\r\nBG;2\rBG;3\nBG;4",
                 {background(1), background(2), background(3), background(4)}},
        ReadCase{"a terminator at the end starts no line", "BG;1\r\n", {background(1)}},
        ReadCase{"a byte-order mark is skipped",
                 "\xEF\xBB\xBF"
                 "BG;1\n",
                 {background(1)}},
        ReadCase{"an empty file holds no lines", "", {}},
        ReadCase{"nor does a lone mark", "\xEF\xBB\xBF", {}},
        ReadCase{"UTF-8 text is kept as it is",
                 "Kara;Ça va? Très bien…;1;L;Dialogue",
                 {said("Kara", "Ça va? Très bien…", 1, "L", "Dialogue")}}));

// The reader makes room for a script's records from the length of its first lines; lines that
// grow much shorter further on must still all be read, after the records already in the list.
TEST(LongScripts, AreReadWholeWhenTheirLinesGrowShorterFurtherOn) {
    // A long line is 519 bytes and a short one 5, which makes 655,700 bytes. Room reckoned from
    // the long lines alone would come to about 1,263 records, far fewer than the 100,300 the text
    // holds.
    const std::string content(500, 'a');
    std::string text;
    for (int i = 0; i < 300; ++i) text += "Alex;" + content + ";1;L;Dialogue\n";
    for (int i = 0; i < 100000; ++i) text += "BG;" + std::to_string(i % 10) + "\n";
    // One record is there beforehand and keeps index 0, so the dialogue takes 1 to 300 and the
    // backgrounds start at 301.
    std::vector<DialogueLine> out{background(9)};
    auto error = script::parse(text, out);
    ASSERT_FALSE(error) << "line " << error->line << ": " << error->what;
    ASSERT_EQ(out.size(), 1u + 300 + 100000);
    EXPECT_EQ(out[0], background(9));
    EXPECT_EQ(out[300], said("Alex", content, 1, "L", "Dialogue"));
    EXPECT_EQ(out[301], background(0));
    EXPECT_EQ(out.back(), background(9));
}

// line counts from 1, and recordsKept is the number of records made before that line.
struct BadCase {
    std::string text;
    int line;
    std::string message;
    size_t recordsKept;
};

class MalformedLines : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedLines, StopTheReadAtTheirLine) {
    std::vector<DialogueLine> out;
    auto error = script::parse(GetParam().text, out);
    ASSERT_TRUE(error) << GetParam().text;
    EXPECT_EQ(error->line, GetParam().line);
    EXPECT_EQ(error->what, GetParam().message);
    EXPECT_EQ(out.size(), GetParam().recordsKept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedLines,
    ::testing::Values(
        BadCase{
            "Alex;Hi;1;L", 1,
            "dialogue line needs 5 fields (Name;Content;Expression;Position;PopupType), found 4",
            0},
        BadCase{"BG;1\n\nBG;2", 2, "empty line; a script has no blank lines", 1},
        BadCase{"BG", 1, "BG line needs a background number", 0},
        BadCase{"BG;", 1, "BG line needs a background number, not \"\"", 0},
        BadCase{"Animation", 1, "Animation line needs an animation name", 0},
        BadCase{"Animation;ClockAnimation", 1, "ClockAnimation line needs a time text", 0},
        BadCase{"AutoJump", 1, "AutoJump line needs a line number", 0},
        BadCase{"Item", 1, "Item line needs an item name", 0},
        BadCase{"EndChapter", 1, "EndChapter line needs a chapter number", 0},
        BadCase{"Dress;Kara", 1, "Dress line needs a dress number", 0},
        BadCase{"Dress;Kara;two", 1, "Dress line needs a dress number, not \"two\"", 0},
        BadCase{"Sound;OneShot", 1, "Sound line needs a clip number", 0},
        BadCase{"Alex;Hi;x;L;Dialogue", 1, "dialogue line needs an expression number, not \"x\"",
                0},
        // Line numbers count every kind of line end alike.
        BadCase{"BG;1\r\nBG;2\rBG;3\nDress;Kara", 4, "Dress line needs a dress number", 3},
        BadCase{"\xEF\xBB\xBF"
                "BG;1\r\rBG;2",
                2, "empty line; a script has no blank lines", 1}));

// No value means the text is refused as a whole: 1.5 and 1 2 do not give 1.
struct NumberCase {
    std::string text;
    std::optional<int32_t> value;
};

class ScriptNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ScriptNumbers, AreDecimal32BitWithSignAndBlanksAround) {
    EXPECT_EQ(script::parseInt32(GetParam().text), GetParam().value) << GetParam().text;
}

// Both ends of the 32-bit range are read, and the next number beyond each is refused rather than
// wrapped or clamped. Blanks may stand around a number but not between its sign and digits, and
// only one sign is taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptNumbers,
    ::testing::Values(
        NumberCase{"7", 7}, NumberCase{" \t7 ", 7}, NumberCase{"+7", 7}, NumberCase{"-7", -7},
        NumberCase{"007", 7}, NumberCase{"2147483647", 2147483647},
        NumberCase{"-2147483648", INT32_MIN}, NumberCase{"2147483648", std::nullopt},
        NumberCase{"-2147483649", std::nullopt}, NumberCase{"99999999999999999999", std::nullopt},
        NumberCase{"", std::nullopt}, NumberCase{"  ", std::nullopt}, NumberCase{"+", std::nullopt},
        NumberCase{"- 1", std::nullopt}, NumberCase{"1 2", std::nullopt},
        NumberCase{"1.5", std::nullopt}, NumberCase{"0x10", std::nullopt},
        NumberCase{"--1", std::nullopt}, NumberCase{"\xD9\xA1", std::nullopt}));

}  // namespace
