// The reading settings on the story screen: how fast lines type, how large they are drawn, and
// the settings popup over the paused story. None of it changes what a tap does.
#include <gtest/gtest.h>

#include "data/reading_settings.h"
#include "platform/headless/button_finder.h"
#include "screens/settings_popup.h"
#include "stage_game.h"
#include "ui/text/ui_text_type_writer.h"

namespace {

using lovelines::GameState;
using stage_testing::StageGame;

const std::string kScript =
    "System;Twenty characters!!;1;N;Speaker\n"
    "Alex;The second line, a little longer than the first.;1;L;Dialogue\n"
    "Options;Go left:line,3;Go right:line,3\n"
    "System;After.;1;N;Speaker\n"
    "EndChapter;1\n";

void click(StageGame& g, std::string_view name) {
    engine::headless::ButtonMatch match = engine::headless::findButton(g.t.scene, name);
    ASSERT_TRUE(match.button) << match.error;
    match.button->click();
    g.t.frames(1);
}

int framesToType(StageGame& g) {
    int frames = 0;
    for (; g.player().isTyping && frames < 6000; ++frames) g.t.frames(1);
    return frames;
}

GameState topState() { return lovelines::MenuManager::Instance()->NavigationStackPeek(); }

TEST(ReadingComfort, ASaveThatNeverOpenedTheSettingsReadsAndStaysAsBefore) {
    StageGame g;
    (void)g.t.store.setInt("TextSpeed", 7);          // no such speed
    (void)g.t.store.setString("TextSize", "Large");  // the wrong kind
    g.start(kScript);
    const lovelines::ReadingSettings s = lovelines::ReadingSettings::stored(g.t.store);
    EXPECT_EQ(s.speed, lovelines::TextSpeed::Normal);
    EXPECT_EQ(s.size, lovelines::TextSize::Normal);
    EXPECT_FALSE(s.readAloud);
    EXPECT_FALSE(s.reducedMotion);
    for (const char* key : {"ReadAloud", "ReducedMotion"}) EXPECT_FALSE(g.t.store.hasKey(key));
    EXPECT_FLOAT_EQ(g.player().dialogueBox->object().get<lovelines::UITextTypeWriter>()->speed,
                    0.03f);
}

// Each speed against the normal one, typing the same line; a tap while it types is still lost.
TEST(ReadingComfort, LinesTypeAtTheChosenSpeedAndTapsWhileTypingAreStillIgnored) {
    struct Case {
        lovelines::TextSpeed speed;
        double lowest, highest;  // of frames against the normal speed's
    };
    int normal = 0;
    for (const Case& c :
         {Case{lovelines::TextSpeed::Normal, 1, 1}, Case{lovelines::TextSpeed::Slow, 1.8, 2.2},
          Case{lovelines::TextSpeed::Fast, 0.4, 0.6}}) {
        StageGame g;
        (void)g.t.store.setInt("TextSpeed", static_cast<int32_t>(c.speed));
        g.start(kScript);
        g.t.frames(3);
        g.tap();
        EXPECT_EQ(g.player().lineNum, 1) << "a tap while typing played a line";
        int frames = framesToType(g);
        if (c.speed == lovelines::TextSpeed::Normal) normal = frames;
        ASSERT_GT(normal, 0);
        EXPECT_GE(frames, c.lowest * normal) << static_cast<int>(c.speed);
        EXPECT_LE(frames, c.highest * normal) << static_cast<int>(c.speed);
    }
}

TEST(ReadingComfort, LargeTextGrowsTheWordsAndTheBoxesThatHoldThem) {
    StageGame g;
    (void)g.t.store.setInt("TextSize", 1);
    g.start(kScript);
    lovelines::DialogueManager& p = g.player();
    EXPECT_FLOAT_EQ(p.dialogueBox->fontSize, 57.5f);
    EXPECT_FLOAT_EQ(p.nameBox->fontSize, 46 * 1.25f);
    EXPECT_FLOAT_EQ(g.panel().current_box->object().rect.size.y, 430 + 160);
    EXPECT_GT(p.nameBox->object().rect.size.x, 440);
    g.finishTyping();
    g.tapAndType();
    g.tap();  // the choice set
    ASSERT_EQ(p.buttons.size(), 2u);
    auto* label = p.buttons.front()->object().getInChildren<engine::Text>();
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->fontSize, 55);
}

// Over the paused story the popup must show whole although game time stands still; what it
// sets is in force on closing, and the story is still paused beneath it.
TEST(ReadingComfort, SettingsOverThePausedStoryShowAndTakeEffect) {
    StageGame g;
    g.start(kScript);
    g.finishTyping();
    click(g, "onPauseButtonClicked");
    click(g, "settingsButton");
    g.t.frames(2);
    ASSERT_EQ(topState(), GameState::SettingsPopup);
    auto* popup = g.t.scene.findOfType<lovelines::SettingsPopup>();
    ASSERT_TRUE(popup);
    EXPECT_FLOAT_EQ(popup->window->localScale.x, 1);
    click(g, "SetTextSize:1");
    click(g, "SetTextSpeed:2");
    EXPECT_EQ(g.t.store.getInt("TextSize", -1), 1);
    EXPECT_EQ(g.t.store.getInt("TextSpeed", -1), 2);
    EXPECT_FLOAT_EQ(g.player().dialogueBox->fontSize, 57.5f);
    EXPECT_EQ(popup->sizeOptions[1].look->picture, popup->chosenSprite);
    EXPECT_EQ(popup->sizeOptions[0].look->picture, popup->otherSprite);
    click(g, "CloseBtnCallBack");
    EXPECT_EQ(topState(), GameState::GameplayScreen);
    EXPECT_TRUE(g.player().pausePopup->activeSelf());
    EXPECT_FLOAT_EQ(g.t.scene.clock().timeScale(), 0);
}

// The back key leaves the story from under the popup as it does without it.
TEST(ReadingComfort, TheBackKeyUnderTheSettingsLeavesTheWholeStory) {
    StageGame g;
    g.start(kScript);
    g.finishTyping();
    click(g, "onPauseButtonClicked");
    click(g, "settingsButton");
    g.back();
    g.t.frames(2);
    EXPECT_EQ(topState(), GameState::LevelSelection);
    EXPECT_EQ(g.t.scene.findOfType<lovelines::DialogueManager>(), nullptr);
    EXPECT_EQ(g.t.scene.findOfType<lovelines::SettingsPopup>(), nullptr);
}

}  // namespace
