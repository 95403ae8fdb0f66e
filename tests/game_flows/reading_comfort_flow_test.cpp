// Reading comfort as a player meets it, in every language: the settings from chapter
// selection's gear, saved at once beside the keys already there, then chapter 1 read aloud
// from its start and its phone heard where it shows.
#include <gtest/gtest.h>

#include "game_flows/game_session.h"

namespace game_flows {
namespace {

const char* const kLanguages[] = {"English", "Portuguese", "French", "Spanish", "Italian"};
constexpr int kLinesBeforeTheFirstChoice = 15;

// The fields of one script line.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t at; (at = line.find(';', from)) != std::string::npos; from = at + 1)
        fields.push_back(line.substr(from, at - from));
    fields.push_back(line.substr(from));
    return fields;
}

// The first record of chapter 1 that starts with `kind;`.
int firstRecord(const std::string& language, const std::string& kind) {
    std::vector<std::string> lines = dataLines("Scripts/" + language + "/Dialogue1.txt");
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].starts_with(kind + ";")) return static_cast<int>(i);
    return -1;
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
    return text;
}

// A word of the screens in `language`, from its UI.txt ("Key = Words").
std::string uiWord(const std::string& language, const std::string& key) {
    for (const std::string& line : dataLines("Text/" + language + "/UI.txt")) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos || line.substr(0, line.find_first_of(" =")) != key)
            continue;
        const size_t words = line.find_first_not_of(' ', equals + 1);
        return words == std::string::npos ? std::string() : line.substr(words);
    }
    return "(no " + key + ")";
}

// What the dumps of a reading showed, as read-aloud is to say it: the name box's text when it
// changes, each line, and a choice set's entries.
std::vector<std::string> heardFrom(const std::vector<Json>& dumps) {
    std::vector<std::string> heard;
    std::string lastName;
    for (const Json& d : dumps) {
        const Json& story = d["story"];
        if (!story["choices"].empty()) {
            for (const Json& entry : story["choices"]) heard.push_back(entry);
            continue;
        }
        const std::string name = story["nameBox"];
        if (!name.empty() && name != lastName) heard.push_back(name);
        lastName = name;
        heard.push_back(story["dialogue"]);
    }
    return heard;
}

class ReadingComfortFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(ReadingComfortFlow, TheSettingsAreSavedAndTheChapterIsReadAloudInHerLanguage) {
    const std::string language = GetParam();
    const int firstChoice = firstRecord(language, "Options");
    ASSERT_GT(firstChoice, kLinesBeforeTheFirstChoice);
    const std::vector<std::string> script = dataLines("Scripts/" + language + "/Dialogue1.txt");
    const std::string firstEntry = fieldsOf(script[static_cast<size_t>(firstChoice)])[1];
    const std::string pick = firstEntry.substr(0, firstEntry.find(':'));

    SaveFolder save;
    save.seed({{"GDRPEnable", 1},
               {"IsPlayerNameSet", "True"},
               {"Player_Name", "Mia"},
               {"CurrentLanguage", language}});
    std::string commands = R"(wait 1.1
click SkipBtnCallBack
wait 0.5
dump
click SettingsBtnCallBack
wait 0.4
dump
click SetReadAloud:1
click SetTextSize:1
click SetTextSpeed:2
click CloseBtnCallBack
wait 0.4
dump
click LevelSelectionBtnCallBack:1
)";
    // Fast typing has every line whole within 3 s.
    for (int i = 0; i < kLinesBeforeTheFirstChoice; ++i) commands += "wait 3\ndump\ntap\n";
    commands += "wait 1\ndump\nclick " + pick + "\n";
    commands += "wait 3\ndump\ntap\nwait 3\ndump\nback\nwait 0.5\ndump\n";

    Session s = play(save, commands);
    ASSERT_EQ(s.exitCode, 0) << s.errors;
    const size_t reading = 3 + kLinesBeforeTheFirstChoice + 1 + 2;
    ASSERT_EQ(s.dumps.size(), reading + 1);

    // The popup over chapter selection, in her language; each pick saved at once, and the
    // keys that were there before kept as they were.
    EXPECT_TRUE(anyVisibleUnder(s.dumps[1], "SettingsPopup"));
    for (const char* word : {"SettingsTitle", "ReadAloud", "TextSize"})
        EXPECT_TRUE(shows(s.dumps[1], uiWord(language, word))) << word;
    Json before = s.dumps[0]["store"], after = s.dumps[2]["store"];
    EXPECT_EQ(after["ReadAloud"], "True");
    EXPECT_EQ(after["TextSize"], 1);
    EXPECT_EQ(after["TextSpeed"], 2);
    for (const char* own : {"ReadAloud", "TextSize", "TextSpeed"}) after.erase(own);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(s.dumps[2]["audio"]["spoken"].empty()) << "nothing is read off the story";

    // Every line whole when the tap came, the first of them the script's in her language.
    std::vector<Json> story(s.dumps.begin() + 3, s.dumps.begin() + reading);
    for (const Json& d : story) {
        ASSERT_TRUE(d["story"].is_object());
        EXPECT_FALSE(d["story"]["isTyping"]) << d["story"]["dialogue"];
    }
    const int firstLine = firstRecord(language, "System");
    EXPECT_EQ(story.front()["story"]["dialogue"],
              replaced(fieldsOf(script[static_cast<size_t>(firstLine)])[1], "Kara", "Mia"));
    EXPECT_EQ(story[kLinesBeforeTheFirstChoice]["story"]["choices"].size(), 2u);

    // Heard in the order shown, nothing more; leaving says nothing of its own.
    const std::vector<std::string> spoken = s.dumps.back()["audio"]["spoken"];
    const std::vector<std::string> heard = heardFrom(story);
    for (size_t i = 0; i < std::max(spoken.size(), heard.size()); ++i) {
        ASSERT_LT(i, spoken.size()) << "never said: " << heard[i];
        ASSERT_LT(i, heard.size()) << "said, never shown: " << spoken[i];
        ASSERT_EQ(spoken[i], heard[i]) << "at " << i;
    }
    EXPECT_EQ(s.dumps.back()["state"], s.dumps[0]["state"]) << "back on chapter selection";
}

// Warped onto the chapter's first phone: its messages, sender first, Kara's as Mia's.
TEST_P(ReadingComfortFlow, ThePhonesMessagesAreReadWhenItShows) {
    const std::string language = GetParam();
    const int phone = firstRecord(language, "Item");
    ASSERT_GT(phone, 0);
    SaveFolder save;
    save.seed({{"GDRPEnable", 1},
               {"IsPlayerNameSet", "True"},
               {"Player_Name", "Mia"},
               {"CurrentLanguage", language},
               {"ReadAloud", "True"}});
    Session s =
        play(save, "wait 1.5\ndump\n", {{"--chapter", "1", "--line", std::to_string(phone)}, {}});
    ASSERT_EQ(s.exitCode, 0) << s.errors;
    ASSERT_EQ(s.dumps.size(), 1u);
    std::string picture = s.dumps[0]["story"]["pictures"]["phone"];
    ASSERT_FALSE(picture.empty()) << "the phone does not show";
    picture = picture.substr(picture.rfind('/') + 1);

    std::vector<std::string> expected;
    for (const std::string& line : dataLines("Text/" + language + "/Phone.txt")) {
        std::vector<std::string> f = fieldsOf(line);
        if (f.size() == 3 && f[0] == picture)
            expected.push_back(replaced(f[1], "Kara", "Mia") + ": " +
                               replaced(f[2], "Kara", "Mia"));
    }
    ASSERT_FALSE(expected.empty()) << picture << " has no messages in " << language;
    const std::vector<std::string> spoken = s.dumps[0]["audio"]["spoken"];
    EXPECT_EQ(spoken, expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, ReadingComfortFlow, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace game_flows
