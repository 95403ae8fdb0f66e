// Every reading setting at once, on a shipped chapter: the story plays as it does without them,
// the same lines after the same taps, the same breaks, the same saved keys beside their own.
#include <gtest/gtest.h>

#include <set>

#include "screens/chapter_history.h"
#include "stage_game.h"
#include "story/read_aloud.h"

namespace {

using stage_testing::StageGame;

struct Reading {
    std::vector<std::string> steps;  // what shows after each step
    std::vector<std::string> saved;  // the store after leaving, one "key=value" each
    std::vector<std::string> shown;  // the lines the history lists
    std::vector<engine::RecordingSpeech::Said> spoken;
};

struct Chapter {
    const char* language;
    int chapter;
};

Reading readChapter(const Chapter& c, bool settingsOn) {
    Reading r;
    StageGame g;
    (void)g.t.store.setString("CurrentLanguage", c.language);
    if (settingsOn) {
        (void)g.t.store.setInt("TextSpeed", 0);
        (void)g.t.store.setInt("TextSize", 1);
        (void)g.t.store.setString("ReadAloud", "True");
        (void)g.t.store.setString("ReducedMotion", "True");
    }
    g.start(stage_testing::shippedScript(c.language, c.chapter), c.chapter);
    for (int i = 0; i < 75; ++i) {
        g.readStep(2);  // the last entry of each choice set
        lovelines::DialogueManager& player = g.player();
        r.steps.push_back(std::to_string(player.lineNum) + " " + player.characterName + ": " +
                          player.dialogue + (player.isAnimationPlaying ? " (playing)" : "") +
                          (g.panel().AdPopup->activeSelf() ? " (break)" : ""));
    }
    for (const auto& line : g.player().object().get<lovelines::ChapterHistory>()->lines())
        if (!line.chosen) r.shown.push_back(line.text);
    g.back();
    r.spoken = g.t.audio.speech.said();
    const std::set<std::string> own = {"TextSpeed", "TextSize", "ReadAloud", "ReducedMotion"};
    for (const engine::StoreEntry& e : g.t.store.entries())
        if (!own.contains(e.key))
            r.saved.push_back(e.key + "=" +
                              (e.intValue ? std::to_string(*e.intValue) : *e.textValue));
    return r;
}

class ReadingSettings : public ::testing::TestWithParam<Chapter> {};

TEST_P(ReadingSettings, ChangeNothingOfHowTheStoryPlays) {
    const Chapter c = GetParam();
    const Reading plain = readChapter(c, false);
    const Reading comfortable = readChapter(c, true);
    EXPECT_EQ(comfortable.steps, plain.steps);
    EXPECT_EQ(comfortable.saved, plain.saved);
    EXPECT_TRUE(plain.spoken.empty());

    // Read aloud, each line shown was said as it appeared, in order, in the reader's language.
    ASSERT_GT(comfortable.shown.size(), 40u);
    size_t at = 0;
    for (const std::string& line : comfortable.shown) {
        while (at < comfortable.spoken.size() && comfortable.spoken[at].text != line) ++at;
        ASSERT_LT(at, comfortable.spoken.size()) << "never said, or out of order: " << line;
        EXPECT_EQ(comfortable.spoken[at].language, lovelines::ReadAloud::languageTag(c.language));
    }
    // The reading went past a break and was saved part of the way through.
    EXPECT_TRUE(std::any_of(plain.saved.begin(), plain.saved.end(), [](const std::string& s) {
        return s.starts_with("lineBreakCount=") && s != "lineBreakCount=0";
    })) << testing::PrintToString(plain.saved);
    EXPECT_TRUE(std::any_of(plain.steps.begin(), plain.steps.end(), [](const std::string& s) {
        return s.ends_with("(break)");
    })) << "the reading never met the break";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ReadingSettings,
                         ::testing::Values(Chapter{"English", 1}, Chapter{"Spanish", 4}),
                         [](const auto& info) { return std::string(info.param.language); });

}  // namespace
