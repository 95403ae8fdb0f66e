// The UI pictures as the game's rasteriser must read them: present at their sizes, within the
// SVG subset it draws, every gradient they name defined.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "support/temp_folder.h"

namespace {

// One expected picture: the name serves as the file's stem and as the test's name, so it must be
// unique and hold only letters, digits and underscores. The sizes are the exact whole numbers the
// file's root tag has to declare.
struct Picture {
    const char* name;
    int w, h;
};

constexpr Picture kPictures[] = {
    {"SpeechBox", 1000, 430},
    {"ThinkingBox", 1000, 430},
    {"StoryBox", 1000, 430},
    {"NamePlate", 440, 96},
    {"ThinkingLayer", 1080, 1920},
    {"ChoiceButton", 920, 150},
    {"ChoiceButtonPremium", 920, 150},
    {"ChoiceWindow", 1002, 760},
    {"PauseButton", 120, 120},
    {"PauseWindow", 820, 900},
    {"GemCounter", 260, 100},
    {"BreakScreen", 1080, 1920},
    {"WrapLeft", 1080, 1920},
    {"WrapRight", 1080, 1920},
    {"ClockFace", 520, 520},
    {"ClockHandLong", 40, 220},
    {"ClockHandShort", 40, 160},
    {"PhoneFrame", 720, 1340},
    {"Gem", 120, 120},
    {"Heart", 120, 120},
    {"SoundOn", 120, 120},
    {"SoundOff", 120, 120},
    {"Home", 120, 120},
    {"Back", 120, 120},
    {"Close", 120, 120},
    {"Play", 120, 120},
    {"Replay", 120, 120},
    {"Star", 120, 120},
    {"MoreGames", 120, 120},
    {"Name", 120, 120},
    {"Language", 120, 120},
    {"Shield", 120, 120},
    {"Exit", 120, 120},
    {"Check", 120, 120},
    {"CheckBoxOff", 96, 96},
    {"CheckBoxOn", 96, 96},
    {"Lock", 120, 120},
    {"ButtonPrimary", 560, 150},
    {"ButtonSecondary", 560, 150},
    {"ButtonSmall", 300, 120},
    {"Popup", 920, 1100},
    {"EndPanel", 960, 980},
    {"InputField", 820, 140},
    {"ChapterCard", 960, 260},
    {"Badge", 140, 140},
    {"Banner", 1080, 150},
    {"AdCard", 900, 1100},
    {"LoadingBg", 1080, 1920},
    {"MenuBg", 1080, 1920},
    {"SynopsisBg", 1080, 1920},
    {"EndBg", 1080, 1920},
    {"Logo", 800, 360},
    {"Flag_English", 160, 160},
    {"Flag_Portuguese", 160, 160},
    {"Flag_French", 160, 160},
    {"Flag_Spanish", 160, 160},
    {"Flag_Italian", 160, 160},
    {"LangSelected", 200, 200},
    {"LangOff", 200, 200},
};

using testing_support::readFile;

class UiArt : public testing::TestWithParam<Picture> {};

TEST_P(UiArt, IsDrawableAtItsSize) {
    const Picture& p = GetParam();
    // The path is built on the source folder given at compile time, so the test does not depend on
    // the folder it is run from.
    const std::string svg =
        readFile(std::string(LOVELINES_SOURCE_DIR "/assets/UI/") + p.name + ".svg");
    // Stops this picture's test here, as every later check needs the text.
    ASSERT_FALSE(svg.empty()) << p.name << ".svg is missing";

    const std::string w = std::to_string(p.w), h = std::to_string(p.h);
    // The root tag is taken as everything before the first '>', so the svg element has to come
    // first in the file: a declaration or comment ahead of it would be searched instead and the
    // size checks would fail.
    const std::string root = svg.substr(0, svg.find('>'));
    EXPECT_NE(root.find("width=\"" + w + "\""), std::string::npos) << root;
    EXPECT_NE(root.find("height=\"" + h + "\""), std::string::npos) << root;
    EXPECT_NE(root.find("viewBox=\"0 0 " + w + " " + h + "\""), std::string::npos) << root;

    // Words and effects the rasteriser would drop, or draw wrongly, without a word of warning.
    for (const char* banned : {"<text", "<filter", "<mask", "<clipPath", "<pattern", "<use",
                               "<symbol", "<style", "<image", "class=", "filter="}) {
        // A plain search through the whole file, so a banned word inside an SVG comment counts as
        // well.
        EXPECT_EQ(svg.find(banned), std::string::npos) << p.name << " uses " << banned;
    }
    // All ids are gathered before any reference is looked up, so a gradient may be defined after
    // the shape that uses it.
    std::set<std::string> ids;
    // The first group of each pattern is the bare name: id="sky" and url(#sky) both give "sky".
    const std::regex id("id=\"([^\"]+)\""), ref("url\\(#([^)]+)\\)");
    for (std::sregex_iterator it(svg.begin(), svg.end(), id), end; it != end; ++it) {
        ids.insert((*it)[1]);
    }
    for (std::sregex_iterator it(svg.begin(), svg.end(), ref), end; it != end; ++it) {
        EXPECT_TRUE(ids.count((*it)[1])) << p.name << " names an undefined #" << (*it)[1];
    }

    // SDL reads straight from the string's memory without copying it, so svg has to stay alive and
    // unchanged until the picture is loaded.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    // A quarter of the size is enough to see whether shapes appear and keeps the pixel count low:
    // 1080 by 1920 is asked for as 270 by 480.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, p.w / 4, p.h / 4);
    // The loader leaves the stream open. Closing it before the assertion frees it even when
    // loading failed and the test returns.
    SDL_RWclose(rw);
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    // Malformed path data reads as nothing at all rather than as an error.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    int drawn = 0;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, the bytes from one row to the next, because a surface may pad
        // its rows beyond four bytes a pixel.
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        // RGBA32 keeps the bytes in the order red, green, blue, alpha on every machine, so offset
        // 3 is alpha. A pixel counts as drawn when it is not fully transparent.
        for (int x = 0; x < rgba->w; ++x) drawn += row[x * 4 + 3] > 0;
    }
    // More than a fiftieth must be covered: an icon drawn at 30 by 30 has 900 pixels and needs at
    // least 19 of them.
    EXPECT_GT(drawn, rgba->w * rgba->h / 50) << p.name << " draws almost nothing";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(surface);
}

// Makes one test for each table entry and names it after the picture, so a failure can be run
// again by that name.
INSTANTIATE_TEST_SUITE_P(EveryPicture, UiArt, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
