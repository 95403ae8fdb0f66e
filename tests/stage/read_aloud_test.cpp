// Reading aloud on the story screen: what is said, in which order and language, and when the
// voice is cut short. The scene's speech is a recording one.
#include <gtest/gtest.h>

#include "stage_game.h"

namespace {

using stage_testing::StageGame;

const std::string kScript =
    "System;The rain had not stopped.;1;N;Speaker\n"
    "Alex;Kara! Over here.;1;L;Dialogue\n"
    "Alex;Come in, it is dry.;2;L;Dialogue\n"
    "Kara;Thanks, Alex.;1;R;Dialogue\n"
    "Options;Sit by the window:line,5;Stand at the counter:line,5\n"
    "Item;MobileMessenger\n"
    "System;Later.;1;N;Speaker\n"
    "EndChapter;1\n";

std::vector<std::string> texts(const engine::RecordingSpeech& speech) {
    std::vector<std::string> said;
    for (const auto& s : speech.said()) said.push_back(s.text);
    return said;
}

void readThrough(StageGame& g, int taps) {
    g.finishTyping();
    for (int i = 0; i < taps; ++i) {
        g.tap();
        g.t.frames(2);
        if (g.player().isTyping) g.finishTyping();
    }
}

TEST(ReadAloud, IsSilentUntilThePlayerTurnsItOn) {
    StageGame g;
    g.start(kScript);
    readThrough(g, 3);
    EXPECT_TRUE(g.t.audio.speech.said().empty());
}

// Each line as it starts, the shown name before it only when the speaker changes (narration
// has none), the player's name in place of Kara's, each thing cutting short the one before.
TEST(ReadAloud, SaysEachLineWithItsSpeakerWhenTheSpeakerChanges) {
    StageGame g;
    (void)g.t.store.setString("ReadAloud", "True");
    (void)g.t.store.setString("Player_Name", "Mia");
    g.start(kScript);
    readThrough(g, 4);
    EXPECT_EQ(texts(g.t.audio.speech),
              (std::vector<std::string>{"The rain had not stopped.", "Alex", "Mia! Over here.",
                                        "Come in, it is dry.", "Mia", "Thanks, Alex.",
                                        "Sit by the window", "Stand at the counter"}));
    EXPECT_EQ(g.t.audio.speech.stops(), 5);
    for (const auto& said : g.t.audio.speech.said()) EXPECT_EQ(said.language, "en");
}

TEST(ReadAloud, SpeaksThePlayersLanguage) {
    StageGame g;
    (void)g.t.store.setString("ReadAloud", "True");
    (void)g.t.store.setString("CurrentLanguage", "Italian");
    g.start("System;Pioveva da tre giorni.;1;N;Speaker\nEndChapter;1\n");
    g.t.frames(2);
    ASSERT_EQ(g.t.audio.speech.said().size(), 1u);
    EXPECT_EQ(g.t.audio.speech.said()[0].text, "Pioveva da tre giorni.");
    EXPECT_EQ(g.t.audio.speech.said()[0].language, "it");
}

TEST(ReadAloud, ReadsThePhonesMessagesWhenItShows) {
    StageGame g;
    (void)g.t.store.setString("ReadAloud", "True");
    g.start("Item;MobileMessenger\nSystem;Later.;1;N;Speaker\nEndChapter;1\n");
    g.t.frames(2);
    std::vector<std::string> said = texts(g.t.audio.speech);
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.front().find("Dad"), std::string::npos) << said.front();
    EXPECT_NE(said.front().find("croissant"), std::string::npos) << said.front();
}

TEST(ReadAloud, LeavingTheStoryStopsTheVoice) {
    StageGame g;
    (void)g.t.store.setString("ReadAloud", "True");
    g.start(kScript);
    g.t.frames(2);
    int before = g.t.audio.speech.stops();
    g.back();
    g.t.frames(2);
    EXPECT_GT(g.t.audio.speech.stops(), before);
}

}  // namespace
