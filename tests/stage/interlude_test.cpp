/*
 * Plays a short script whose choice leaves the story for an interlude scene, then checks that the
 * story resumes from the position held in the store. The manager counts are repeated on both sides
 * of each scene change, because a scene that brought its own copies would leave duplicates beside
 * the surviving ones. A separate test reads the interlude's words directly, without playing a
 * story.
 */
#include "design/interlude.h"

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "sound/sound_manager.h"
#include "stage_game.h"

namespace {

using lovelines::GameState;
using stage_testing::StageGame;

// Records count from 0: the choice set is record 1, its first entry leaves for the scene, and its
// second jumps to record 3. Coming back must therefore land on record 2, which the second entry
// skips.
const std::string kDream =
    "Alex;Before;1;L;Dialogue\n"
    "Options;Let my mind wander:scene,1;Stay in the moment:line,3\n"
    "Sara;After the dream;1;R;Dialogue\n"
    "Alex;Stayed;1;L;Dialogue\n"
    "EndChapter;2\n";

void expectOneOfEachManager(StageGame& g) {
    for (const char* tag : {"GameManager", "MenuManager", "SoundManager"})
        EXPECT_EQ(g.t.scene.countWithTag(tag), 1u) << tag;
    EXPECT_EQ(g.t.scene.findAllOfType<lovelines::AdsManager>().size(), 1u);
    EXPECT_EQ(g.t.scene.findAllOfType<lovelines::SoundManager>().size(), 1u);
}

void click(StageGame& g, const std::string& path) {
    engine::Object* o = g.t.scene.find(path);
    // A fatal assertion returns only from this helper, so the calling test carries on after a
    // missing object.
    ASSERT_NE(o, nullptr) << path;
    o->get<engine::Button>()->click();
}

TEST(Interlude, RoundTripComesBackAtTheLineAfterTheChoiceSet) {
    StageGame g;
    g.start(kDream, 2, 1);
    g.t.frames(1);  // the sound manager has kept itself alive by now
    expectOneOfEachManager(g);
    // The story starts at record 1, so the choice buttons already exist; the front one is the
    // entry that loads the scene.
    g.player().buttons.front()->object().get<engine::Button>()->click();
    // Checked before the next frame runs, while the story screen has yet to be replaced.
    EXPECT_EQ(g.t.store.getInt("CurrentLineNumber", -1), 2) << "saved before leaving";
    EXPECT_EQ(g.t.store.getInt("CurrentSavedLevel", -1), 2);
    g.t.frames(1);

    EXPECT_EQ(g.t.scene.findOfType<lovelines::DialogueManager>(), nullptr)
        << "the interlude replaces the story screen";
    ASSERT_NE(g.t.scene.find("Interlude1"), nullptr);
    expectOneOfEachManager(g);
    g.t.run(20);
    std::vector<std::string> words = lovelines::design::interludeLines(g.t.resources, "English");
    // The count must hold first, since the path below names the sixth line as the last.
    ASSERT_EQ(words.size(), 6u);
    EXPECT_EQ(g.t.scene.find("Interlude1/line6")->get<engine::Text>()->text, words.back())
        << "every line typed, one after another";
    EXPECT_EQ(g.channel("music").clip, "Audio/Music/Chapter3");

    click(g, "Interlude1/continueButton");
    g.t.frames(2);
    EXPECT_EQ(g.t.scene.find("Interlude1"), nullptr);
    EXPECT_EQ(g.player().dialogue, "After the dream");
    // Record 2 is showing, so the counter already points at record 3.
    EXPECT_EQ(g.player().lineNum, 3);
    EXPECT_EQ(g.channel("music").clip, "Audio/Music/Chapter2");
    EXPECT_EQ(lovelines::MenuManager::Instance()->navigationStack,
              (std::vector{GameState::LevelSelection, GameState::GameplayScreen}));
    expectOneOfEachManager(g);

    // The menus work as before: leaving reaches chapter selection, and back again.
    g.finishTyping();
    g.back();
    g.t.frames(1);
    lovelines::MenuManager& menus = *lovelines::MenuManager::Instance();
    EXPECT_EQ(menus.navigationStack.back(), GameState::LevelSelection);
    EXPECT_NE(menus.LiveMenu(GameState::LevelSelection), nullptr);
    EXPECT_EQ(g.t.scene.findOfType<lovelines::DialogueManager>(), nullptr);
    menus.PopMenu();
    g.t.frames(1);
    EXPECT_EQ(g.player().dialogue, "After the dream") << "resumed at the saved line";
}

TEST(Interlude, WordsComeInThePlayersLanguageOrElseInEnglish) {
    StageGame g;
    std::vector<std::string> english = lovelines::design::interludeLines(g.t.resources, "English");
    std::vector<std::string> portuguese =
        lovelines::design::interludeLines(g.t.resources, "Portuguese");
    // Stops here on an empty list, as front() below needs an element.
    ASSERT_FALSE(english.empty());
    EXPECT_EQ(portuguese.size(), english.size());
    EXPECT_NE(portuguese.front(), english.front());
    EXPECT_EQ(lovelines::design::interludeLines(g.t.resources, "Klingon"), english);
    EXPECT_TRUE(g.logged("Text/Klingon/Interlude.txt is missing; the English words are shown"));
}

}  // namespace
