#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui.h"
#include "platform/utf8.h"
#include "story/dialogue_manager.h"
#include "support/test_scene.h"
#include "ui/text/ui_text_type_writer.h"

namespace {

using lovelines::UITextTypeWriter;
using testing_support::TestScene;

// A label with a typewriter; `flagged` links a story player so the end of a run shows.
struct Typing {
    explicit Typing(float speed, bool flagged = true) {
        engine::Object& o = t.scene.create("box");
        label = &o.add<engine::Text>();
        if (flagged) player = &t.scene.create("player").add<lovelines::DialogueManager>();
        typewriter = &o.add<UITextTypeWriter>();
        typewriter->speed = speed;
        if (player) typewriter->onTyped = [this] { player->isTyping = false; };
    }
    void start(const std::string& text) {
        if (player) player->isTyping = true;
        typewriter->StartTyping(text);
    }
    // The label after each frame until the run ends (or `limit` frames).
    std::vector<std::string> shown(int limit = 1000) {
        std::vector<std::string> seen;
        for (int i = 0; i < limit && typewriter->typing(); ++i) {
            t.frames(1);
            seen.push_back(label->text);
        }
        return seen;
    }

    TestScene t;
    engine::Text* label = nullptr;
    lovelines::DialogueManager* player = nullptr;
    UITextTypeWriter* typewriter = nullptr;
};

TEST(Typewriter, TypesOneCharacterPerPauseAndClearsTheFlagAPauseAfterTheLast) {
    Typing ty(0.1f);
    ty.start("abc");
    EXPECT_EQ(ty.label->text, "a") << "the first character shows inside the call";
    std::vector<std::string> seen = ty.shown();
    EXPECT_FALSE(ty.player->isTyping);
    // Three pauses of 0.1 s: 18 frames of 1/60 s, a few more where frame times round down.
    EXPECT_TRUE(seen.size() >= 18 && seen.size() <= 21) << seen.size() << " frames";
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab", "abc"}));
}

// The chosen pace holds whatever the frame rate: a frame longer than the pause shows every
// character due in it, and the run still ends one pause after the last character.
TEST(Typewriter, KeepsItsPaceWhenFramesAreLongerThanThePause) {
    struct Case {
        double frame;
        float speed;
        size_t characters;
    };
    for (const Case c :
         {Case{1.0 / 30, 0.01f, 30}, Case{1.0 / 60, 0.005f, 40}, Case{1.0 / 30, 0.1f, 4}}) {
        Typing ty(c.speed);
        ty.start(std::string(c.characters, 'x'));
        int frames = 0;
        while (ty.player->isTyping && frames < 10000) {
            ty.t.scene.frame(c.frame);
            ++frames;
        }
        const double took = frames * c.frame, due = c.characters * c.speed;
        EXPECT_EQ(ty.label->text.size(), c.characters);
        EXPECT_GE(took + 1e-9, due) << "frame " << c.frame << ", pause " << c.speed;
        EXPECT_LE(took, due + 2 * c.frame) << "frame " << c.frame << ", pause " << c.speed;
    }
}

// The settings popup can change the pace while a line types: the new pause holds from the
// character after the one already waited for, with no stall and no catching up.
TEST(Typewriter, APaceChangedMidLineHoldsFromTheNextPause) {
    Typing ty(0.01f);
    ty.start(std::string(40, 'x'));
    ty.t.run(0.2);
    const size_t shown = ty.label->text.size();
    ty.typewriter->speed = 0.1f;
    ty.t.run(0.15);
    EXPECT_GE(ty.label->text.size(), shown + 1);
    EXPECT_LE(ty.label->text.size(), shown + 2);
}

TEST(Typewriter, AnEmptyTextEndsInsideTheCall) {
    Typing ty(0.5f);
    ty.label->text = "old";
    ty.start("");
    EXPECT_EQ(ty.label->text, "");
    EXPECT_FALSE(ty.player->isTyping);
}

TEST(Typewriter, SpeedZeroStillTakesAFramePerCharacter) {
    Typing ty(0);
    ty.start("abcd");
    EXPECT_EQ(ty.shown(), (std::vector<std::string>{"ab", "abc", "abcd", "abcd"}));
    EXPECT_FALSE(ty.player->isTyping);
}

TEST(Typewriter, ASecondCallAbandonsTheFirstRun) {
    Typing ty(0, false);
    ty.start("first text");
    ty.t.frames(2);
    ty.start("xy");
    EXPECT_EQ(ty.label->text, "x");
    EXPECT_EQ(ty.shown(), (std::vector<std::string>{"xy", "xy"}));
    ty.t.frames(20);
    EXPECT_EQ(ty.label->text, "xy") << "nothing of the first run appears later";
}

TEST(Typewriter, StandsStillWhileTheGameClockDoes) {
    Typing ty(0.05f);
    ty.start("abcdef");
    ty.t.scene.clock().setTimeScale(0);
    ty.t.run(1.0);
    EXPECT_EQ(ty.label->text, "a");
    ty.t.scene.clock().setTimeScale(1);
    ty.t.run(1.0);
    EXPECT_EQ(ty.label->text, "abcdef");
    EXPECT_FALSE(ty.player->isTyping);
}

TEST(Typewriter, TypesWholeCodePointsAndReplacesBrokenBytes) {
    Typing ty(0);
    std::string text =
        "\xC3\xA7\xE2\x80\xA6\xF0\x9F\x92\x9C"
        "a\xFF"
        "b\xE2\x80";
    ty.start(text);
    std::vector<std::string> seen{ty.label->text};
    for (const std::string& s : ty.shown()) seen.push_back(s);
    std::vector<std::string> expected{"\xC3\xA7", "\xC3\xA7\xE2\x80\xA6",
                                      "\xC3\xA7\xE2\x80\xA6\xF0\x9F\x92\x9C",
                                      "\xC3\xA7\xE2\x80\xA6\xF0\x9F\x92\x9C"
                                      "a"};
    for (const std::string& step : seen)
        EXPECT_EQ(engine::utf8::sanitize(step), step) << "no step shows a broken sequence";
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4), expected);
    EXPECT_EQ(ty.label->text,
              "\xC3\xA7\xE2\x80\xA6\xF0\x9F\x92\x9C"
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Typewriter, HidingItsObjectEndsTheRunAndLeavesTheFlagRaised) {
    Typing ty(0.05f);
    ty.start("abcdef");
    ty.label->object().setActive(false);
    ty.t.run(1.0);
    EXPECT_EQ(ty.label->text, "a");
    EXPECT_TRUE(ty.player->isTyping);
    EXPECT_FALSE(ty.typewriter->typing());
}

}  // namespace
