#pragma once
// The whole game on fake ports in this process, warped into a chapter as `--chapter` does: the
// story and stage tests' common ground (the story player and its stage, the player's data,
// taps, typing to the end of a line, the log).
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/persistent_data.h"
#include "design/game_setup.h"
#include "flow/game_manager.h"
#include "flow/menu_manager.h"
#include "platform/log.h"
#include "platform/services/recording_analytics.h"
#include "platform/ui.h"
#include "story/dialogue_manager.h"
#include "story/game_play_panel.h"
#include "support/test_scene.h"

namespace testing_support {

class InGame {
public:
    explicit InGame(std::string dataFolder = LOVELINES_SOURCE_DIR "/assets")
        : dataFolder(std::move(dataFolder)), t(this->dataFolder) {
        t.scene.ports().analytics = &analytics;
    }

    // Starts chapter `chapter` of the scripts below `scripts` (<folder>/<Language>/DialogueN.txt),
    // at the saved line when `line` is given.
    void startIn(const std::string& scripts, int chapter, std::optional<int> line) {
        lovelines::design::StartOptions options;
        options.scriptsDir = scripts;
        options.chapter = chapter;
        options.line = line;
        lovelines::design::buildGame(t.scene, options);
        t.frames(2);  // the menu manager shows its first screen, then the warp starts the story
    }

    lovelines::DialogueManager& player() { return shown<lovelines::DialogueManager>(); }
    lovelines::GamePlayPanel& panel() { return shown<lovelines::GamePlayPanel>(); }
    lovelines::PersistentData& data() {
        return *lovelines::GameManager::Instance()->persistentData;
    }
    std::vector<lovelines::GameState> stack() {
        return lovelines::MenuManager::Instance()->navigationStack;
    }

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

    std::string dataFolder;
    engine::LogCapture log;
    TestScene t;
    engine::RecordingAnalytics analytics;

private:
    template <class T>
    T& shown() {
        auto* found = t.scene.findOfType<T>();
        if (!found) throw std::runtime_error("no story screen is showing");
        return *found;
    }
};

}  // namespace testing_support
