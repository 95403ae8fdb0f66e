/*
 * Tests wrap and decodeUtf8 with a measure that counts letters, so a width is simply the number of
 * letters a line may hold. One group compares exact lines, one checks that wrapping keeps the
 * text, and the last feeds valid and broken bytes to the decoder.
 */
#include "text_layout.h"

#include <gtest/gtest.h>

namespace phonegen {
namespace {

// Every letter one unit wide keeps the expectations readable.
double letters(std::u32string_view s) { return static_cast<double>(s.size()); }

// The separator goes in only once something has been written, so the result has none at its front.
std::u32string joined(const std::vector<std::u32string>& lines, char32_t sep) {
    std::u32string out;
    for (const auto& l : lines) out += (out.empty() ? U"" : std::u32string(1, sep)) + l;
    return out;
}

TEST(Wrap, FillsLinesGreedilyAndCutsOnlyWordsThatCannotFit) {
    struct Case {
        std::u32string text;
        double width;
        std::vector<std::u32string> lines;
    };
    // Third case at width 4: "ab" stands alone because the long word cannot join it, the ten
    // letters are cut 4, 4 and 2, and "cd" starts anew since "ij cd" needs 5.
    const Case cases[] = {
        {U"the steps by the hut", 9, {U"the steps", U"by the", U"hut"}},
        {U"  many   spaces  here ", 20, {U"many spaces here"}},
        {U"ab abcdefghij cd", 4, {U"ab", U"abcd", U"efgh", U"ij", U"cd"}},
        {U"exactly", 7, {U"exactly"}},
        {U"", 5, {}},
    };
    for (const Case& c : cases) {
        auto lines = wrap(c.text, c.width, letters);
        EXPECT_EQ(lines, c.lines) << "width " << c.width;
        for (const auto& l : lines) EXPECT_LE(letters(l), c.width);
    }
}

TEST(Wrap, LosesNoLetterOfARealMessage) {
    const std::u32string text =
        decodeUtf8("Não desapareças outra vez, está bem? Combinado: às sete, no café.");
    // Spaces are left out on both sides because wrap drops them at line ends and joined adds one
    // wherever a word was cut.
    auto withoutSpaces = [](std::u32string_view s) {
        std::u32string out;
        for (char32_t c : s) {
            if (c != U' ') out += c;
        }
        return out;
    };
    for (double width : {3.0, 6.0, 11.0, 17.0, 80.0}) {
        auto lines = wrap(text, width, letters);
        EXPECT_EQ(withoutSpaces(joined(lines, U' ')), withoutSpaces(text)) << "width " << width;
    }
}

TEST(DecodeUtf8, ReadsAccentsAndReplacesBrokenBytes) {
    EXPECT_EQ(decodeUtf8("Ça va, Kara?"), U"Ça va, Kara?");
    EXPECT_EQ(decodeUtf8("caf\xC3\xA9 \xE2\x80\xA6 \xF0\x9F\x98\x88"), U"café … \U0001F608");
    EXPECT_EQ(decodeUtf8("a\xC3"), U"a\uFFFD");                      // cut short
    // Each byte of a refused sequence gets its own replacement, so two bytes give two marks here
    // and three below, and reading goes on at the "x".
    EXPECT_EQ(decodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");              // overlong '/'
    EXPECT_EQ(decodeUtf8("\xED\xA0\x80x"), U"\uFFFD\uFFFD\uFFFDx");  // a surrogate
}

}  // namespace
}  // namespace phonegen
