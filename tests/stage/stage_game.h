#pragma once
// The whole game warped into a chapter of the test's own script, over a data
// folder that holds the real art plus a few phone screens (the generated ones are not in the
// source tree, and which exist is part of what the tests check).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/layout.h"
#include "story/choice_button.h"
#include "support/in_game.h"

namespace stage_testing {

namespace fs = std::filesystem;
using testing_support::writeFile;

// Phone screens that exist in the test's data folder; any other is missing.
inline const char* const kPhoneScreens[] = {
    "MobileCall", "MobileMessenger", "MobileText", "MobileSmsAlex", "MobileSmsAlex3", "1", "4",
    "11"};

inline std::string makeDataFolder() {
    fs::path folder = testing_support::makeTempFolder();
    fs::path art = fs::path(LOVELINES_SOURCE_DIR) / "assets";
    for (const char* shared : {"Bg", "Characters", "UI", "Text"})
        fs::create_directory_symlink(art / shared, folder / shared);
    for (const char* name : kPhoneScreens)
        writeFile(folder / "MobileScreen" / (std::string(name) + ".svg"),
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"1340\"/>");
    return folder.string();
}

// A shipped chapter's script, as the game has it.
inline std::string shippedScript(const std::string& language, int chapter) {
    std::ifstream file(fs::path(LOVELINES_SOURCE_DIR) / "assets" / "Scripts" / language /
                       ("Dialogue" + std::to_string(chapter) + ".txt"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class StageGame : public testing_support::InGame {
public:
    StageGame() : InGame(makeDataFolder()) {}
    ~StageGame() {
        std::error_code ec;
        fs::remove_all(dataFolder, ec);
    }

    // Starts chapter `chapter` of `script` (its lines joined by newlines), in the stored
    // language, at the saved line when `line` is given.
    void start(const std::string& script, int chapter = 1, std::optional<int> line = {}) {
        std::string language = t.store.getString("CurrentLanguage", "English");
        std::string scripts = dataFolder + "/Scripts";
        writeFile(scripts + "/" + language + "/Dialogue" + std::to_string(chapter) + ".txt",
                  script);
        startIn(scripts, chapter, line);
    }

    // The index of the one figure shown, -1 for none; fails when more than one shows.
    int shownFigure() {
        int shown = -1;
        for (size_t i = 0; i < panel().characters.size(); ++i) {
            if (!panel().characters[i]->activeSelf()) continue;
            EXPECT_EQ(shown, -1) << "two figures show";
            shown = static_cast<int>(i);
        }
        return shown;
    }
    bool boxShown() { return panel().current_box->object().activeSelf(); }

    // A press and release where the object is drawn, as a finger would.
    void tapOn(const engine::Object& o) { t.tap(engine::worldBox(o).center()); }
    // One step of reading on as a player would: a tap once the line is typed, entry `pick` of
    // a choice set (the last when there are fewer), or a wait while something plays by itself.
    void readStep(size_t pick = 0) {
        lovelines::DialogueManager& reader = player();
        if (!reader.buttons.empty() && reader.buttons.front().get()) {
            auto& entry = reader.buttons[std::min(pick, reader.buttons.size() - 1)];
            entry->object().get<engine::Button>()->click();
            t.frames(2);
        } else if (reader.isAnimationPlaying) {
            t.run(0.5);
        } else {
            finishTyping();
            tap();
            t.frames(2);
        }
    }
    const engine::RecordingAudio::Channel& channel(std::string_view name) {
        const auto* found = t.audio.channel(name);
        if (!found) throw std::runtime_error("no audio channel " + std::string(name));
        return *found;
    }
};

}  // namespace stage_testing
