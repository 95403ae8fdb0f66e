// The story screen through the headless runner's own commands and its dump, as a writer's
// session would drive it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "design/dump_providers.h"
#include "platform/headless/command.h"
#include "platform/headless/command_runner.h"
#include "platform/headless/offscreen_canvas.h"
#include "stage_game.h"

namespace {

using stage_testing::StageGame;
using Json = nlohmann::ordered_json;

// Feeds text commands through the runner's own parser and collects what it prints. The dump reads
// the live scene, so each result shows the story as it stood when that command ran.
class Session {
public:
    explicit Session(StageGame& g) : g_(g) {}

    // Runs the commands, one a line; the story part of each dump, in order.
    std::vector<Json> run(const std::string& commands) {
        std::vector<Json> dumps;
        std::istringstream lines(commands);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            auto parsed = engine::headless::parseCommand(line, ++number);
            auto* command = std::get_if<engine::headless::Command>(&parsed);
            if (!command) continue;
            // Emptied before each command, so a dump is collected once and not again after the
            // commands that follow it.
            printed_.clear();
            std::optional<std::string> failure = runner_.run(*command);
            EXPECT_FALSE(failure) << line << ": " << failure.value_or("");
            // Each printed line must be a whole JSON document, since the parse throws otherwise.
            for (const std::string& p : printed_) dumps.push_back(Json::parse(p)["story"]);
        }
        return dumps;
    }

private:
    StageGame& g_;
    // Declared ahead of runner_, which is built from the providers and the canvas and appends to
    // printed_. Members are initialized in declaration order, so runner_ has to stay last.
    engine::headless::DumpProviders providers_{
        {"story", [this](Json& v) { v = lovelines::design::storyDump(g_.t.scene); }},
        {"stack", [](Json& v) { v = lovelines::design::stackDump(); }}};
    engine::headless::OffscreenCanvas canvas_{g_.t.resources, ""};
    std::vector<std::string> printed_;
    engine::headless::CommandRunner runner_{
        g_.t.scene, g_.t.audio, canvas_, providers_,
        [this](std::string_view l) { printed_.emplace_back(l); }};
};

TEST(HeadlessStory, DumpShowsTheStageAndTheInterludeComesBackToTheStory) {
    StageGame g;
    g.start(
        "Alex;Hi;3;L;Dialogue\n"
        "Options;Let my mind wander:scene,1;Stay home_PREMIUM:line,3\n"
        "Sara;After the dream;1;R;Dialogue\n"
        "EndChapter;1\n");
    Session session(g);
    // Four dumps: Alex's line, the choice set after a tap, the interlude after the pick, and the
    // story again once "Continue" is clicked.
    std::vector<Json> story = session.run(
        "wait 1\ndump\n"
        "tap 540 250\ndump\n"
        "click Let my mind wander\nframes 2\ndump\n"
        "wait 20\nclick Continue\nframes 2\ndump\n");
    ASSERT_EQ(story.size(), 4u);

    EXPECT_EQ(story[0]["figure"], 0);
    EXPECT_EQ(story[0]["bgLeft"], true);
    // A list made up of name and value pairs becomes a JSON object, and ordered_json compares keys
    // in order, so their order counts too.
    EXPECT_EQ(story[0]["pictures"], (Json{{"background", "Bg/4"},
                                          {"box", "UI/SpeechBox"},
                                          {"phone", ""},
                                          {"expression", "Characters/Alex/Expression3"},
                                          {"body", "Characters/Alex/Dress1"}}));

    EXPECT_EQ(story[1]["choices"], (Json{"Let my mind wander", "Stay home"}));
    // While the choices wait, no figure is on stage and the speech box has no picture.
    EXPECT_EQ(story[1]["figure"], -1);
    EXPECT_EQ(story[1]["pictures"]["box"], "");

    EXPECT_TRUE(story[2].is_null()) << "no story screen during the interlude";

    EXPECT_EQ(story[3]["dialogue"], "After the dream");
    // Sara's line is record 2, the one after the choice set, so the next to play is 3. The story
    // resumed past the set instead of offering it again.
    EXPECT_EQ(story[3]["lineNum"], 3);
    EXPECT_EQ(story[3]["figure"], 3);
}

}  // namespace
