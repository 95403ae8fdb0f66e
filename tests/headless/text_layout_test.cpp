// Texts are laid out once: lines wrap inside their width, and a label typed towards a text
// shows that text's one layout and texture, whatever prefix of it shows.
#include <gtest/gtest.h>

#include <string>

#include "headless_fixture.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/text_layout.h"

namespace {

using engine::HAlign;
using engine::sdl::TextLayout;

// The library is declared first, so it is set up before the font file is opened and torn down
// after it.
struct Fonts {
    engine::sdl::TtfLibrary ttf;
    engine::sdl::FontFile body{headless_testing::kFontFolder + "/Body.ttf"};
};

// Each line's text, as the layout cut the text.
std::vector<std::string> linesOf(const TextLayout& layout, const std::string& text) {
    // A glyph's end is the byte just past it in the text, and a line's last is one past its final
    // glyph. A line therefore starts where the glyph before it ended: "MM\nMM" gives bytes 0..3
    // and 3..5.
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.lines) {
        size_t from = line.first == 0 ? 0 : layout.glyphs[line.first - 1].end;
        size_t to = line.last == 0 ? 0 : layout.glyphs[line.last - 1].end;
        lines.push_back(text.substr(from, to - from));
    }
    return lines;
}

// The expected lines keep the space or line break that ended them, so joined together they give
// the whole text again.
struct WrapCase {
    std::string text;
    int wrapEms;  // the wrap width, in widths of "M"; 0: no wrapping
    std::vector<std::string> lines;
};

class TextWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, BreaksAtSpacesAndLineBreaksAndInsideWordsLongerThanTheLine) {
    const WrapCase& c = GetParam();
    Fonts fonts;
    engine::sdl::GlyphAtlas* atlas = fonts.body.atlasAt(40);
    ASSERT_TRUE(atlas);
    // Measuring the wrap width in the font's own M keeps the cases independent of the font: at 6
    // ems, a third "MM" would need six ems and two spaces, so it moves to the next line.
    const int em = atlas->glyph('M').advance;
    const int wrap = c.wrapEms * em;
    TextLayout layout = engine::sdl::layOut(*atlas, c.text, wrap, HAlign::Center);
    EXPECT_EQ(linesOf(layout, c.text), c.lines);
    if (wrap > 0) {
        EXPECT_LE(layout.width, wrap);
    }
    // Each line but the last adds a line skip, and the last adds the font's height: three lines
    // take two skips and one height.
    EXPECT_EQ(layout.height,
              static_cast<int>(c.lines.size() - 1) * atlas->lineSkip() + atlas->height());
}

// In "M MMMMM" at 3 ems the long word first moves to a line of its own and is only then cut, into
// three and two. The accented case checks that cuts count whole characters, not bytes.
INSTANTIATE_TEST_SUITE_P(Cases, TextWrap,
                         testing::Values(WrapCase{"MM MM MM", 6, {"MM MM ", "MM"}},
                                         WrapCase{"MM MM MM", 0, {"MM MM MM"}},
                                         WrapCase{"MM\nMM", 0, {"MM\n", "MM"}},
                                         WrapCase{"MMMMMMM", 3, {"MMM", "MMM", "M"}},
                                         WrapCase{"M MMMMM", 3, {"M ", "MMM", "MM"}},
                                         WrapCase{"Mé Mé", 3, {"Mé ", "Mé"}}));

// A text far too large for any screen (a damaged script's 10 MB line) is drawn as far as a
// block can reach, not as one block of tens of gigabytes.
TEST(HugeText, StopsAtTheLargestBlockAndStillDraws) {
    struct Case {
        const char* name;
        std::string text;
        int wrapWidth;
    };
    // The words come to 10 million bytes and the lines to 2 million. Wrapped words and line breaks
    // outgrow the block in height, the single long line in width.
    std::string words;
    std::string lines;
    for (int i = 0; i < 2'000'000; ++i) words += "word ";
    for (int i = 0; i < 1'000'000; ++i) lines += "x\n";
    const Case cases[] = {{"wrapped words", words, 860},
                          {"one line", std::string(10'000'000, 'x'), 0},
                          {"line breaks", lines, 860}};
    Fonts fonts;
    engine::sdl::GlyphAtlas* atlas = fonts.body.atlasAt(46);
    ASSERT_TRUE(atlas);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const engine::sdl::Glyph*> glyphs;
        TextLayout layout = engine::sdl::layOut(*atlas, c.text, c.wrapWidth, HAlign::Left, &glyphs);
        EXPECT_TRUE(layout.cut);
        EXPECT_GT(layout.width, 0);
        EXPECT_LE(layout.width, engine::sdl::kLargestBlock);
        EXPECT_LE(layout.height, engine::sdl::kLargestBlock);
        // One glyph is collected for each one placed, even when the text is cut; compose() is
        // given both lists together.
        EXPECT_EQ(glyphs.size(), layout.glyphs.size());
        EXPECT_TRUE(engine::sdl::compose(layout, glyphs, *atlas));
    }
    // An ordinary line must not be marked as cut.
    TextLayout whole = engine::sdl::layOut(*atlas, "A line that fits.", 860, HAlign::Left);
    EXPECT_FALSE(whole.cut);
}

TEST(TypedText, EveryPrefixShowsTheWholeTextsOneTexture) {
    Fonts fonts;
    engine::sdl::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    engine::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const std::string font = headless_testing::kFontFolder + "/Body.ttf";
    engine::sdl::TextCache texts(renderer.get(), {font, font});
    std::string whole;
    for (int i = 0; i < 40; ++i) whole += "Word number " + std::to_string(i) + " goes here. ";

    auto all = texts.get(whole, whole, engine::FontFace::Body, 30, 500, HAlign::Left);
    ASSERT_TRUE(all.texture && all.whole);
    int shownLines = 0;
    // The text is 1030 bytes long, so the prefixes run 1, 8, 15 and on to 1023: never the whole
    // text, which is why whole must be false each time.
    for (size_t n = 1; n < whole.size(); n += 7) {
        auto part = texts.get(std::string_view(whole).substr(0, n), whole, engine::FontFace::Body,
                              30, 500, HAlign::Left);
        texts.endFrame();
        ASSERT_EQ(part.texture, all.texture) << "at " << n;
        EXPECT_FALSE(part.whole);
        EXPECT_EQ(part.shown, n);
        // A line counts as showing once the first n bytes reach past its left edge. The count may
        // only grow as more is typed, and by the last prefix it takes in every line.
        int lines = 0;
        for (const TextLayout::Line& line : part.layout->lines)
            if (part.layout->reachWithin(line, n) > line.left) ++lines;
        EXPECT_GE(lines, shownLines) << "a line went back at " << n;
        shownLines = lines;
    }
    // Asking for the whole text made the one texture, and none of the prefixes added another.
    EXPECT_EQ(texts.renderCount(), 1u);
    EXPECT_EQ(texts.textureCount(), 1u);
    EXPECT_EQ(shownLines, static_cast<int>(all.layout->lines.size()));

    // A label that is not a prefix of what it is typed towards is a text of its own.
    auto other = texts.get("Something else", whole, engine::FontFace::Body, 30, 500, HAlign::Left);
    EXPECT_NE(other.texture, all.texture);
    EXPECT_TRUE(other.whole);
}

// Everything a layout places, flat, to tell two layouts apart.
std::vector<int> placing(const TextLayout& layout) {
    // Flattened to plain numbers, two layouts can be compared in one check, down to each glyph's
    // place and each line's range.
    std::vector<int> all{layout.width, layout.height, layout.cut};
    for (const TextLayout::Placed& p : layout.glyphs)
        all.insert(all.end(), {p.x, p.reach, static_cast<int>(p.end)});
    for (const TextLayout::Line& line : layout.lines)
        all.insert(all.end(), {line.top, line.left, line.width, static_cast<int>(line.first),
                               static_cast<int>(line.last)});
    return all;
}

// A story line's texture goes once no screen draws it, and the next texts are made in its room:
// each is laid out as if from nothing, and found again rather than laid out anew.
TEST(TextRoom, ANewTextInAGoneOnesRoomIsLaidOutAfreshAndFoundAgain) {
    std::string many;
    for (int i = 0; i < 30; ++i) many += "Word number " + std::to_string(i) + " goes here. ";
    struct Case {
        const char* what;
        std::string next;
        int wrapWidth;
        HAlign align;
    };
    const Case cases[] = {{"fewer lines", "A short one.", 500, HAlign::Center},
                          {"more lines", many + many, 400, HAlign::Right},
                          {"line breaks, no wrapping", "One\nTwo\n\nFour", 0, HAlign::Left}};
    Fonts fonts;
    engine::sdl::GlyphAtlas* atlas = fonts.body.atlasAt(30);
    ASSERT_TRUE(atlas);
    engine::sdl::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    engine::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const std::string font = headless_testing::kFontFolder + "/Body.ttf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new cache for each case, so the render count below starts from nothing.
        engine::sdl::TextCache texts(renderer.get(), {font, font});
        ASSERT_TRUE(texts.get(many, {}, engine::FontFace::Body, 30, 500, HAlign::Left).texture);
        // Nothing asks for the text during these frames, so its texture must be gone before the
        // next text is made; otherwise the case would not test reused room.
        for (int frame = 0; frame < 100; ++frame) texts.endFrame();
        ASSERT_EQ(texts.textureCount(), 0u) << "the line read was not let go";

        auto made = texts.get(c.next, {}, engine::FontFace::Body, 30, c.wrapWidth, c.align);
        ASSERT_TRUE(made.texture);
        // Laid out apart from the cache, so anything left over from the earlier text would show as
        // a difference.
        const TextLayout fresh = engine::sdl::layOut(*atlas, c.next, c.wrapWidth, c.align);
        EXPECT_EQ(placing(*made.layout), placing(fresh));
        EXPECT_EQ(made.width, fresh.width);
        EXPECT_EQ(made.height, fresh.height);
        texts.endFrame();
        auto again = texts.get(c.next, {}, engine::FontFace::Body, 30, c.wrapWidth, c.align);
        EXPECT_EQ(again.texture, made.texture);
        // One render for the first text and one for the next; asking again with the same arguments
        // made none.
        EXPECT_EQ(texts.renderCount(), 2u);
    }
}

}  // namespace
