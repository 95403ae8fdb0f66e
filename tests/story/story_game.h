#pragma once
// The whole game on fake ports, warped into a chapter as `--chapter` does, for the story tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/persistent_data.h"
#include "design/game_setup.h"
#include "flow/game_manager.h"
#include "flow/menu_manager.h"
#include "platform/log.h"
#include "platform/services/recording_analytics.h"
#include "platform/ui.h"
#include "story/dialogue_manager.h"
#include "support/test_scene.h"

namespace story_testing {

inline const std::string kFixtures = LOVELINES_SOURCE_DIR "/tests/story/fixtures/";

inline void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class StoryGame {
public:
    StoryGame() { t.scene.ports().analytics = &analytics; }

    // Starts chapter `chapter` of the scripts below `scripts` (<folder>/English/DialogueN.txt).
    void start(const std::string& scripts, int chapter, std::optional<int> line = {}) {
        lovelines::design::StartOptions options;
        options.scriptsDir = scripts;
        options.chapter = chapter;
        options.line = line;
        lovelines::design::buildGame(t.scene, options);
        t.frames(2);  // the menu manager shows its first screen, then the warp starts the story
    }

    lovelines::DialogueManager& player() {
        auto* found = t.scene.findOfType<lovelines::DialogueManager>();
        if (!found) throw std::runtime_error("no story screen is showing");
        return *found;
    }
    lovelines::PersistentData& data() { return *lovelines::GameManager::Instance()->persistentData; }
    std::vector<lovelines::GameState> stack() {
        return lovelines::MenuManager::Instance()->navigationStack;
    }
    std::string shownText() { return player().dialogueBox->text; }

    void tap() { t.tap(); }
    void back() {
        t.scene.input().backPressed = true;
        t.frames(1);
    }
    void click(const std::string& path) {
        engine::Object* o = t.scene.find(path);
        ASSERT_NE(o, nullptr) << path;
        o->get<engine::Button>()->click();
    }
    // Runs frames until the line on screen is typed.
    void finishTyping() {
        for (int i = 0; i < 6000 && player().isTyping; ++i) t.frames(1);
        ASSERT_FALSE(player().isTyping) << "typing never ended";
    }
    void tapAndType() {
        tap();
        finishTyping();
    }
    bool logged(std::string_view text) const { return log.contains(text); }

    testing_support::TestScene t;
    engine::RecordingAnalytics analytics;
    engine::LogCapture log;
};

}  // namespace story_testing
