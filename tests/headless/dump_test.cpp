/*
 * Checks the one JSON value that describes a running scene. DumpFixture builds a small menu with
 * sound, stored values and one logged event, and each test dumps it through makeDump: first with
 * no providers, then with providers that fill, replace or add parts. The last test puts broken
 * text in the scene and turns its dump into a single line with dumpLine. No test runs a frame, so
 * the dumps show what the fixture set up directly.
 */
#include <gtest/gtest.h>

#include "platform/audio_source.h"
#include "platform/headless/dump.h"
#include "platform/services/recording_analytics.h"
#include "platform/ui.h"
#include "support/test_scene.h"

namespace {
using engine::headless::Json;
using engine::headless::makeDump;

struct DumpFixture {
    DumpFixture() {
        engine::Object& screen = t.scene.create("Menu");
        engine::Object& title = screen.addChild("Title");
        title.add<engine::Text>().text = "Chapter 1";
        screen.addChild("Bg").add<engine::Image>().picture = "Bg/4";
        screen.addChild("Plain").add<engine::Image>();  // no picture: not listed
        engine::Object& closed = screen.addChild("Popup");
        closed.add<engine::Text>().text = "hidden";
        closed.add<engine::Image>().picture = "Bg/1";
        closed.setActive(false);

        auto& music = screen.add<engine::AudioSource>("music");
        auto& effects = screen.add<engine::AudioSource>("effects");
        music.clip = "Audio/Music/Main";
        music.loop = true;
        music.play();
        music.setMute(true);
        effects.playOneShot("Audio/Sfx/2");
        effects.playOneShot("Audio/Sfx/5");
        t.audio.speech.say("Chapter 1", "en");

        (void)t.store.setInt("CurrentSavedLevel", 3);
        (void)t.store.setString("PlayerName", "Anna");
        // The scene keeps a pointer to this fixture's own member, so a fixture must stay where it
        // was built.
        t.scene.ports().analytics = &analytics;
        analytics.logEvent("Chapter_1_Start");
    }
    testing_support::TestScene t;
    engine::RecordingAnalytics analytics;
};

TEST(Dump, HoldsTheEnginePartsAndEmptyGameParts) {
    DumpFixture f;
    Json dump = makeDump(f.t.scene, f.t.audio, {});
    std::vector<std::string> keys;
    for (auto& [key, value] : dump.items()) keys.push_back(key);
    // Compared as a list, so the order counts as well as the names, and one part too many fails.
    EXPECT_EQ(keys, (std::vector<std::string>{"state", "stack", "store", "texts", "images",
                                              "events", "story", "audio"}));
    // Reading a missing key with [] would add it as null, so the key list above is what proves
    // that state and story are there.
    EXPECT_TRUE(dump["state"].is_null());
    EXPECT_EQ(dump["stack"], Json::array());
    EXPECT_TRUE(dump["story"].is_null());
    EXPECT_EQ(dump["store"], Json::parse(R"({"CurrentSavedLevel": 3, "PlayerName": "Anna"})"));
    // The text in Popup is left out because Popup is inactive.
    EXPECT_EQ(dump["texts"], Json::parse(R"([{"path": "Menu/Title", "text": "Chapter 1"}])"));
    EXPECT_EQ(dump["images"], Json::parse(R"([{"path": "Menu/Bg", "picture": "Bg/4"}])"));
    EXPECT_EQ(dump["events"], Json::parse(R"(["Chapter_1_Start"])"));
    // Muting does not hide the clip: it is still named beside the muted flag. Effects stand in the
    // order they were played.
    EXPECT_EQ(dump["audio"], Json::parse(R"({"music": "Audio/Music/Main", "muted": true,
                                             "effects": ["Audio/Sfx/2", "Audio/Sfx/5"],
                                             "spoken": ["Chapter 1"]})"));
}

TEST(Dump, ProvidersAddTheGamePartsAndMayReplaceEngineParts) {
    DumpFixture f;
    engine::headless::DumpProviders providers{
        {"state", [](Json& v) { v = 1; }},
        {"stack",
         [](Json& v) {
             v = Json::array({0, 1});
         }},
        {"audio", [](Json& v) { v = "from the game"; }},
        {"extra",
         [](Json& v) {
             // A list holding one name and value pair becomes an object, {"x": 2}, not an array.
             v = {{"x", 2}};
         }},
    };
    Json dump = makeDump(f.t.scene, f.t.audio, providers);
    EXPECT_EQ(dump["state"], 1);
    EXPECT_EQ(dump["stack"], Json::parse("[0, 1]"));
    EXPECT_EQ(dump["audio"], "from the game");
    EXPECT_EQ(dump["extra"]["x"], 2);
    // No provider names texts, so the engine's own single entry stays.
    EXPECT_EQ(dump["texts"].size(), 1u);
}

TEST(Dump, IsOneLineEvenWithBrokenTextOrLineBreaks) {
    DumpFixture f;
    f.t.scene.find("Menu/Title")->get<engine::Text>()->text = "two\nlines \xff";
    std::string line = engine::headless::dumpLine(makeDump(f.t.scene, f.t.audio, {}));
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The line break has become a backslash and an n, and the byte 0xFF, which valid UTF-8 never
    // holds, has become U+FFFD (EF BF BD).
    EXPECT_NE(line.find("two\\nlines \xEF\xBF\xBD"), std::string::npos);
}

}  // namespace
