// Every shipped chapter in every language, read from the warp into it to its end, inside the
// test process: once always picking the first entry of each choice set, once always the last.
// A content fault is a log line, not a crash, so the log is the evidence that the path is clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "design/game_setup.h"
#include "design/interlude.h"
#include "flow/game_manager.h"
#include "flow/menu_manager.h"
#include "platform/log.h"
#include "platform/services/recording_analytics.h"
#include "platform/ui.h"
#include "story/choice_button.h"
#include "story/dialogue_manager.h"
#include "support/test_scene.h"

namespace {

using lovelines::GameState;

enum class Pick { First, Last };

struct Case {
    std::string language;
    int chapter;
    Pick pick;
};

// googletest finds this by argument-dependent lookup, so it must stay in Case's namespace; without
// it a failure would show the raw bytes of the Case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.language << " chapter " << c.chapter
        << (c.pick == Pick::First ? ", first choices" : ", last choices");
}

// Test names may hold only letters, digits and underscores and must be unique, so the text from
// PrintTo will not do. Chapter 3 in French with last choices becomes French_Chapter3_LastChoices.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.language + "_Chapter" + std::to_string(info.param.chapter) +
           (info.param.pick == Pick::First ? "_FirstChoices" : "_LastChoices");
}

// 5 languages, 9 chapters and 2 ways to pick make 90 cases.
std::vector<Case> allCases() {
    std::vector<Case> out;
    for (const char* language : {"English", "Portuguese", "French", "Spanish", "Italian"})
        for (int chapter = 1; chapter <= 9; ++chapter)
            for (Pick pick : {Pick::First, Pick::Last}) out.push_back({language, chapter, pick});
    return out;
}

// Far beyond any one line's typing, animation or break: a line held longer is stuck.
constexpr int kMostFramesOnOneLine = 3000;
// Catches a script that keeps moving but loops: each new line restarts the per-line count, while
// this one runs on.
constexpr int kMostFrames = 60000;
constexpr int kMostInterludeFrames = 3000;

// A script fault names its file and line; the engine's exception guard says "Error in ".
bool isContentFault(const std::string& line) {
    static const std::regex scriptPlace(R"(Dialogue\d+\.txt:\d+)");
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The word is sought in lower case, but the place in the line as logged, because the pattern
    // has a capital D: "Dialogue3.txt:41" matches.
    return lower.find("error") != std::string::npos || std::regex_search(line, scriptPlace);
}

class ChapterPlaythrough : public ::testing::TestWithParam<Case> {
protected:
    ChapterPlaythrough() { t_.scene.ports().analytics = &analytics_; }

    // Looked up afresh at each call, since the story can leave the scene between frames; null when
    // it is not there.
    lovelines::DialogueManager* player() {
        return t_.scene.findOfType<lovelines::DialogueManager>();
    }
    // Only the top of the navigation stack counts. With no menus or an empty stack the chapter is
    // still running, and back() must not be called.
    bool atChapterEnd() {
        lovelines::MenuManager* menus = lovelines::MenuManager::Instance();
        if (!menus || menus->navigationStack.empty()) return false;
        GameState top = menus->navigationStack.back();
        return top == GameState::LevelCompletePanels || top == GameState::EndPanel;
    }

    // The interlude a "scene,N" pick loaded: read to its end, then "Continue".
    void readInterlude(const std::string& name) {
        engine::Object* next = nullptr;
        for (int i = 0; i < 5 && !next; ++i) {
            t_.frames(1);
            next = t_.scene.find(name + "/continueButton");
        }
        ASSERT_NE(next, nullptr) << "the pick loaded no " << name;
        // The loop also stops at the limit, so the check after it tells a finished interlude from
        // a stuck one.
        for (int i = 0; i < kMostInterludeFrames && !interludeTyped(name); ++i) t_.frames(1);
        ASSERT_TRUE(interludeTyped(name)) << name << " never finished typing its words";
        next->get<engine::Button>()->click();
        t_.frames(2);
        ASSERT_EQ(t_.scene.find(name), nullptr) << "Continue did not leave " << name;
    }
    // Lines are numbered from 1, so the last one carries words.size(). An interlude without that
    // object counts as typed, leaving nothing to wait for.
    bool interludeTyped(const std::string& name) {
        std::vector<std::string> words =
            lovelines::design::interludeLines(t_.resources, GetParam().language);
        engine::Object* last = t_.scene.find(name + "/line" + std::to_string(words.size()));
        return !last || last->get<engine::Text>()->text == words.back();
    }

    // Declared ahead of t_, so it exists before the scene is built and outlives it.
    engine::LogCapture log_;
    testing_support::TestScene t_{LOVELINES_BINARY_DIR "/assets"};
    engine::RecordingAnalytics analytics_;
};

// Plays as a reader would: each turn of the loop checks both frame limits, then does one thing,
// picking an entry, letting a frame pass or tapping.
TEST_P(ChapterPlaythrough, ReachesTheEndWithNoContentFault) {
    const Case& c = GetParam();
    lovelines::design::StartOptions options;
    options.lang = c.language;
    options.chapter = c.chapter;
    lovelines::design::buildGame(t_.scene, options);
    t_.frames(2);
    ASSERT_NE(player(), nullptr) << "the warp did not open the story";

    int frames = 0, sameLineFrames = 0, lastLine = -1;
    std::string picks;  // the path taken, for the failure messages
    while (!atChapterEnd()) {
        lovelines::DialogueManager* story = player();
        ASSERT_NE(story, nullptr) << "the story screen went away after line " << lastLine;
        if (story->lineNum != lastLine) {
            lastLine = story->lineNum;
            sameLineFrames = 0;
        }
        ASSERT_LT(frames, kMostFrames)
            << "the chapter did not end; at line " << lastLine << "; picks:" << picks;
        ASSERT_LT(sameLineFrames, kMostFramesOnOneLine)
            << "stuck at line " << lastLine << " (typing " << story->isTyping << ", animating "
            << story->isAnimationPlaying << ", choosing " << story->playerTalking
            << "); picks:" << picks;
        // A waiting choice set comes first: its buttons answer whatever the typewriter says.
        if (story->playerTalking && !story->buttons.empty() && !story->isAnimationPlaying) {
            t_.frames(1);  // a reader sees the set before picking
            frames += 1, sameLineFrames += 1;
            // The frame may have replaced the story or its buttons, so both are checked again
            // before use.
            story = player();
            ASSERT_NE(story, nullptr);
            ASSERT_FALSE(story->buttons.empty())
                << "the choice set at line " << lastLine << " went away by itself";
            lovelines::ChoiceButton* choice =
                (c.pick == Pick::First ? story->buttons.front() : story->buttons.back()).get();
            ASSERT_NE(choice, nullptr);
            // Copied before the click, which may take down the set that owns the choice.
            std::string option = choice->option;
            picks += "\n  " + choice->entry;
            choice->object().get<engine::Button>()->click();
            // "scene," is 6 characters long, so "scene,2" leads to Interlude2.
            if (option.rfind("scene,", 0) == 0) {
                readInterlude("Interlude" + option.substr(6));
                // An ASSERT inside readInterlude returns only from that function, so the failure
                // is picked up here to end the test.
                ASSERT_FALSE(HasFatalFailure()) << "picks:" << picks;
            }
        } else if (story->isTyping || story->isAnimationPlaying) {
            t_.frames(1);
            frames += 1, sameLineFrames += 1;
        } else if (story->playerTalking) {
            FAIL() << "line " << lastLine
                   << " waits for a pick but shows no buttons; picks:" << picks;
        } else {
            t_.tap();
            // Each tap is charged as two frames, so 1500 taps on one line reach the limit of 3000.
            frames += 2, sameLineFrames += 2;
        }
    }

    std::vector<std::string> events = analytics_.events();
    EXPECT_NE(
        std::find(events.begin(), events.end(), "chapter_completed_" + std::to_string(c.chapter)),
        events.end())
        << "no completion event for chapter " << c.chapter;
    // EXPECT rather than ASSERT, so one run lists all the faulty lines.
    for (const std::string& line : log_.lines())
        EXPECT_FALSE(isContentFault(line)) << line << "\npicks:" << picks;
}

INSTANTIATE_TEST_SUITE_P(EveryChapter, ChapterPlaythrough, ::testing::ValuesIn(allCases()),
                         caseName);

}  // namespace
