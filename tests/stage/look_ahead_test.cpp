// The story asks for the pictures of the next few records before they play.
#include <gtest/gtest.h>

#include <algorithm>

#include "stage_game.h"
#include "story/look_ahead.h"

namespace {

using stage_testing::StageGame;

std::vector<std::string> preparedPictures(const engine::Resources& resources) {
    std::vector<std::string> names;
    resources.takePrepared([&](const engine::Resources::Prepared& p) {
        EXPECT_TRUE(p.canvasSize && p.canvasSize->x >= 1 && p.canvasSize->y >= 1) << p.resource;
        names.push_back(p.resource);
    });
    return names;
}

bool holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(LookAhead, TheNextRecordsPicturesAreAskedForBeforeTheyPlay) {
    StageGame g;
    g.start(
        "Alex;First;1;L;Dialogue\n"  // record 0, played at the start
        "BG;7\n"
        "Dress;Sara;2\n"
        "Alex;Later;2;L;Dialogue\n"
        "Sara;Then;1;R;Dialogue\n"
        "Sara;And;1;R;Dialogue\n"
        "Sara;More;1;R;Dialogue\n"
        "BG;8\n"  // record 7: beyond the look-ahead from record 1
        "EndChapter;1\n");
    std::vector<std::string> asked = preparedPictures(g.t.resources);
    EXPECT_TRUE(holds(asked, "Bg/7"));
    EXPECT_TRUE(holds(asked, g.panel().saraDressesSprite.at(1)));
    EXPECT_TRUE(holds(asked, g.panel().alexExpressionSprites.at(1)));
    EXPECT_FALSE(holds(asked, "Bg/8"));

    // A tap moves the window on: what comes into it is asked for, once.
    g.finishTyping();
    g.tap();
    asked = preparedPictures(g.t.resources);
    EXPECT_TRUE(holds(asked, "Bg/8"));
    g.t.frames(3);
    EXPECT_TRUE(preparedPictures(g.t.resources).empty()) << "asked again with no new record";
}

// The records are read as the story plays them: a jump is followed, and the lines it jumps over
// are not asked for. A choice that loads a screen in place of the story shows that screen the
// moment it is picked, so its large pictures are asked for while the choice is still to come.
struct ComingCase {
    const char* name;
    const char* script;  // record 0 plays at the start
    std::vector<const char*> asked, notAsked;
};

class ComingPictures : public testing::TestWithParam<ComingCase> {};

TEST_P(ComingPictures, AreThoseTheStoryWillShow) {
    const ComingCase& c = GetParam();
    StageGame g;
    g.start(c.script);
    const std::vector<std::string> asked = preparedPictures(g.t.resources);
    for (const char* picture : c.asked) EXPECT_TRUE(holds(asked, picture)) << picture;
    for (const char* picture : c.notAsked) EXPECT_FALSE(holds(asked, picture)) << picture;
}

INSTANTIATE_TEST_SUITE_P(
    LookAhead, ComingPictures,
    testing::Values(ComingCase{"AJumpIsFollowed",
                               "Alex;First;1;L;Dialogue\n"
                               "AutoJump;5\n"
                               "BG;8\n"
                               "BG;9\n"
                               "BG;10\n"
                               "BG;11\n"  // record 5
                               "Options;Wave back:line,7;Walk on:line,7\n"
                               "Sara;Waved;1;R;Dialogue\n"
                               "EndChapter;1\n",
                               {"Bg/11", "UI/ChoiceWindow"},
                               {"Bg/8", "Bg/9", "Bg/10"}},
                    ComingCase{"AChoiceLoadsTheInterlude",
                               "Alex;First;1;L;Dialogue\n"
                               "Options;Let my mind wander:scene,1;Stay:line,2\n"
                               "Sara;Stayed;1;R;Dialogue\n"
                               "EndChapter;1\n",
                               {"Bg/24", "UI/ButtonPrimary"},
                               {}},
                    ComingCase{"TheChapterEnds",
                               "Alex;First;1;L;Dialogue\n"
                               "Sara;Last;1;R;Dialogue\n"
                               "EndChapter;1\n",
                               {"UI/LoadingBg", "UI/Popup", "UI/ButtonSecondary"},
                               {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pictures shown only now and then: the lids of a figure stepping in (scaled to nothing between
// blinks), the name plate of a speaker's box, the choice window (hidden until a choice) and the
// buttons made when the choice set opens.
TEST(LookAhead, PicturesShownNowAndThenAreAskedForAtTheSizeTheyGrowTo) {
    StageGame g;
    g.start(
        "Alex;First;1;L;Dialogue\n"
        "Sara;Then;1;R;Dialogue\n"
        "Options;Wave back:line,3;Walk on:line,3\n"
        "Sara;Waved;1;R;Dialogue\n"
        "EndChapter;1\n");
    const std::vector<std::string> asked = preparedPictures(g.t.resources);
    for (const char* picture :
         {"Characters/Sara/Blink", "UI/NamePlate", "UI/ChoiceWindow", "UI/ChoiceButton"})
        EXPECT_TRUE(holds(asked, picture)) << picture;
}

// The break screen covers the stage every so many lines; it is asked for while the last lines
// before it play, not when it shows.
TEST(LookAhead, TheBreakScreenIsAskedForAFewLinesBeforeItShows) {
    std::string script;
    for (int i = 0; i < 40; ++i) script += "Alex;Line " + std::to_string(i) + ";1;L;Dialogue\n";
    script += "EndChapter;1\n";
    StageGame g;
    g.start(script, 1, 12);
    const engine::Object& breakScreen = *g.panel().AdPopup;
    int tapsLeftWhenAsked = -1;
    int taps = 0;
    for (bool asked = holds(preparedPictures(g.t.resources), "UI/BreakScreen");
         !breakScreen.activeSelf() && taps < 40;
         asked = holds(preparedPictures(g.t.resources), "UI/BreakScreen")) {
        if (asked && tapsLeftWhenAsked < 0) tapsLeftWhenAsked = taps;
        g.finishTyping();
        g.tap();
        ++taps;
    }
    ASSERT_TRUE(breakScreen.activeSelf()) << "no break after " << taps << " taps";
    ASSERT_GE(tapsLeftWhenAsked, 0) << "the break screen was never asked for before it showed";
    const int ahead = taps - tapsLeftWhenAsked;
    EXPECT_GE(ahead, 2) << "asked for only " << ahead << " lines before the break";
    EXPECT_LE(ahead, lovelines::kLookAheadRecords) << "asked for far ahead of the break";
}

}  // namespace
