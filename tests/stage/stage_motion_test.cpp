#include <gtest/gtest.h>

#include "platform/resources.h"
#include "stage_game.h"

namespace {

using stage_testing::StageGame;

float opacityOf(const engine::Object& figure) {
    const auto* group = figure.get<engine::CanvasGroup>();
    return group ? group->alpha : 1;
}

// One line after another: who shows, and whether the tap brings the figure on with a fade.
struct Entrance {
    const char* line;
    int figure;
    bool fades;
};

const Entrance kEntrances[] = {
    {"System;Start.;1;N;Speaker", -1, false},
    {"Alex;Hi;1;L;Dialogue", 0, true},
    {"Alex;Still me;2;L;Dialogue", 0, false},  // the same speaker stays as she stands
    {"Sara;Me now;1;R;Dialogue", 3, true},
    {"Sara;And again;1;N;Dialogue", 3, false},
    {"System;Later.;1;N;Speaker", -1, false},
    {"Sara;Back;1;R;Dialogue", 3, true},  // off stage and back is a new arrival
};

TEST(StageMotion, ANewSpeakerRisesAndFadesInToWhereSheStandsAndTheSameSpeakerDoesNotFlicker) {
    std::string script;
    for (const Entrance& e : kEntrances) script += std::string(e.line) + "\n";
    StageGame g;
    g.start(script + "EndChapter;1\n");
    const engine::Object& stage = *g.panel().characters[0]->parent();
    g.t.run(0.4);
    const engine::Vec3 rest = stage.localPosition;
    for (size_t i = 0; i < std::size(kEntrances); ++i) {
        const Entrance& e = kEntrances[i];
        SCOPED_TRACE(e.line);
        if (i > 0) g.tap();
        ASSERT_EQ(g.shownFigure(), e.figure);
        if (e.figure < 0) {
            g.finishTyping();
            continue;
        }
        const engine::Object& figure = *g.panel().characters[static_cast<size_t>(e.figure)];
        EXPECT_EQ(figure.localPosition, (engine::Vec3{0, -57, 0})) << "the place is the same";
        if (e.fades) {
            EXPECT_LT(opacityOf(figure), 0.5f) << "not there in one frame";
            EXPECT_LT(stage.localPosition.y, rest.y - 30) << "it rises into place";
        } else {
            EXPECT_EQ(opacityOf(figure), 1.f);
            EXPECT_EQ(stage.localPosition, rest);
        }
        g.t.run(0.4);
        EXPECT_EQ(opacityOf(figure), 1.f) << "the fade ends fully shown";
        EXPECT_EQ(stage.localPosition, rest) << "and the stage where it always stood";
        g.finishTyping();
    }
}

TEST(StageMotion, AFigureLeftHalfWayInPutsTheStageBackInPlace) {
    StageGame g;
    g.start("Dad;Hi;1;L;Dialogue\nSystem;Gone.;1;N;Speaker\nMax;Yo;1;R;Dialogue\nEndChapter;1\n");
    const engine::Object& stage = *g.panel().characters[0]->parent();
    g.finishTyping();
    const float halfWay = stage.localPosition.y;
    g.tap();
    ASSERT_EQ(g.shownFigure(), -1);
    const engine::Vec3 rest = stage.localPosition;
    ASSERT_GT(rest.y, halfWay) << "the narration came while Dad was still rising";
    g.finishTyping();
    g.tap();
    g.t.run(0.4);
    EXPECT_EQ(stage.localPosition, rest) << "Max ends where the stage was put back";
}

// Each figure's closed eyes show for a moment every few seconds while it stands on stage, drawn
// over its face, and go with it when it leaves.
TEST(StageMotion, EveryFigureBlinksOnStageAndItsBlinkLeavesWithIt) {
    // Figures 0 to 5.
    const char* const speakers[] = {"Alex", "Blake", "Kara", "Sara", "Dad", "Max"};
    std::string script;
    for (const char* s : speakers) script += std::string(s) + ";Hello there;1;L;Dialogue\n";
    StageGame g;
    g.start(script + "System;Later.;1;N;Speaker\nEndChapter;1\n");
    for (size_t i = 0; i < std::size(speakers); ++i) {
        SCOPED_TRACE(speakers[i]);
        if (i > 0) g.tap();
        engine::Object& figure = *g.panel().characters[i];  // in the figure table's order
        ASSERT_TRUE(figure.activeSelf());
        ASSERT_GE(figure.children().size(), 2u);
        const engine::Object& blink = *figure.children().back();
        const auto* eyes = blink.get<engine::Image>();
        ASSERT_NE(eyes, nullptr) << "the blink is drawn last, over the face";
        EXPECT_TRUE(g.t.scene.resources().hasPicture(eyes->picture)) << eyes->picture;
        EXPECT_EQ(blink.rect.size, figure.children().front()->rect.size) << "on the face's canvas";

        // Over 3.5 s: shut at least once, each time for about a tenth of a second.
        int shutFrames = 0, blinks = 0;
        bool shut = false;
        for (int f = 0; f < 210; ++f) {
            g.t.frames(1);
            bool now = blink.localScale.x > 0;
            if (now && !shut) ++blinks;
            shutFrames += now ? 1 : 0;
            shut = now;
        }
        EXPECT_GE(blinks, 1);
        EXPECT_LE(blinks, 2);
        EXPECT_LE(shutFrames, blinks * 8);
        g.finishTyping();
    }
    g.tap();  // the narration clears the stage
    for (engine::Object* figure : g.panel().characters) {
        EXPECT_FALSE(figure->children().back()->activeInHierarchy()) << figure->name;
    }
}

// The laughing face has its eyes shut already: no other lids come over it.
TEST(StageMotion, ALaughWithShutEyesIsNotBlinkedOver) {
    StageGame g;
    g.start("Max;Ha! You fell.;3;L;Dialogue\nMax;Told you.;1;L;Dialogue\nEndChapter;1\n");
    const engine::Object& blink = *g.panel().characters[5]->children().back();
    const engine::Image& eyes = *blink.get<engine::Image>();
    g.t.run(0.6);
    ASSERT_EQ(g.panel().maxExpression->picture, "Characters/Max/Expression3");
    bool seen = false;
    for (int f = 0; f < 210; ++f) {
        g.t.frames(1);
        seen = seen || (blink.localScale.x > 0 && eyes.color.a > 0);
    }
    EXPECT_FALSE(seen);

    g.finishTyping();
    g.tap();  // the neutral face blinks again
    for (int f = 0; f < 210 && !seen; ++f) {
        g.t.frames(1);
        seen = blink.localScale.x > 0 && eyes.color.a > 0;
    }
    EXPECT_TRUE(seen);
}

}  // namespace
