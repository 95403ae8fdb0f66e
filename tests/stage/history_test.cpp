// The chapter's history from the pause window: every line shown so far with its speaker, the
// player's name in Kara's place and her picks marked, newest at the bottom, listed again after
// leaving the chapter and coming back to it.
#include <gtest/gtest.h>

#include "design/content_tables.h"
#include "platform/headless/button_finder.h"
#include "screens/chapter_history.h"
#include "screens/history_window.h"
#include "stage_game.h"

namespace {

using lovelines::ChapterHistory;
using stage_testing::StageGame;

void click(StageGame& g, std::string_view name) {
    engine::headless::ButtonMatch match = engine::headless::findButton(g.t.scene, name);
    ASSERT_TRUE(match.button) << match.error;
    match.button->click();
    g.t.frames(1);
}

ChapterHistory& historyOf(StageGame& g) { return *g.player().object().get<ChapterHistory>(); }

// One line of the list as "name|text", a pick as "*|text".
std::vector<std::string> listed(const std::vector<ChapterHistory::Line>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back((l.chosen ? "*" : l.name) + "|" + l.text);
    return out;
}

// The store as an earlier run left it.
void restore(StageGame& g, const std::vector<engine::StoreEntry>& saved) {
    for (const engine::StoreEntry& e : saved) {
        if (e.intValue) (void)g.t.store.setInt(e.key, *e.intValue);
        if (e.textValue) (void)g.t.store.setString(e.key, *e.textValue);
    }
}

void readOn(StageGame& g, int steps) {
    for (int i = 0; i < steps; ++i) g.readStep();
    g.finishTyping();
}

const std::string kScript =
    "System;The rain had not stopped.;1;N;Speaker\n"
    "Alex;Kara! Over here.;1;L;Dialogue\n"
    "Options;Wave back:line,3;Walk on:line,5\n"
    "Kara;Hi, Alex!;1;R;Dialogue\n"
    "AutoJump;6\n"
    "Kara;Not today.;1;R;Dialogue\n"
    "Dad;Home already?;1;L;Dialogue\n"
    "System;The kettle sang.;1;N;Speaker\n"
    "EndChapter;1\n";

TEST(History, ListsWhatWasShownWithNamesAndPicksNewestAtTheBottom) {
    StageGame g;
    (void)g.t.store.setString("Player_Name", "Mia");
    g.start(kScript);
    g.finishTyping();
    g.tap();  // Alex
    g.finishTyping();
    g.tap();  // the choice set
    g.t.frames(2);
    ASSERT_EQ(g.player().buttons.size(), 2u);
    g.player().buttons[1]->object().get<engine::Button>()->click();  // Walk on
    g.t.frames(2);
    g.finishTyping();
    g.tap();  // Dad
    g.finishTyping();

    click(g, "onPauseButtonClicked");
    click(g, "ShowHistory");
    const std::vector<std::string> all = {"|The rain had not stopped.", "Alex|Mia! Over here.",
                                          "*|Walk on", "Mia|Not today.", "Dad|Home already?"};
    EXPECT_EQ(listed(historyOf(g).lines()), all);

    // Four at a time, the newest in the bottom slot; "Earlier" shows the first again.
    auto& window = *g.t.scene.findOfType<lovelines::HistoryWindow>();
    ASSERT_TRUE(window.object().activeInHierarchy());
    EXPECT_EQ(window.first(), 1u);
    const std::string bottom = window.slots.back().text->text;
    EXPECT_EQ(bottom, "Home already?");
    EXPECT_EQ(window.slots[1].name->text, "You chose");
    click(g, "HistoryOlder");
    EXPECT_EQ(window.slots.front().text->text, "The rain had not stopped.");
    click(g, "HistoryOlder");
    EXPECT_EQ(window.first(), 0u) << "nothing comes before the first line";
    click(g, "HistoryClose");
    EXPECT_FALSE(window.object().activeInHierarchy());

    // Paused, nothing of it moved the story on.
    EXPECT_EQ(g.player().dialogue, "Home already?");
    click(g, "onResumeButtonClicked");
    g.tap();
    g.finishTyping();
    EXPECT_EQ(g.player().dialogue, "The kettle sang.");
}

// The list is read at the size the story is: at the large text size two lines to a page in the
// story box's large size, and switching back shows four again.
TEST(History, ShowsItsLinesAtTheTextSizeInForce) {
    StageGame g;
    g.start(kScript);
    g.finishTyping();
    g.tap();
    g.finishTyping();
    for (const int large : {1, 0}) {
        SCOPED_TRACE(large);
        (void)g.t.store.setInt("TextSize", large);
        click(g, "onPauseButtonClicked");
        click(g, "ShowHistory");
        auto* window = g.t.scene.findOfType<lovelines::HistoryWindow>();
        ASSERT_TRUE(window);
        ASSERT_EQ(window->largeSlots.size(), 2u);
        EXPECT_EQ(&window->shown(), large ? &window->largeSlots : &window->slots);
        const auto& page = window->shown();
        const auto& hidden = large ? window->slots : window->largeSlots;
        for (const auto& slot : hidden) EXPECT_FALSE(slot.object->activeSelf());
        // Two lines so far, in the page's first two slots.
        const auto& newest = page[1];
        EXPECT_EQ(newest.text->text, "Kara! Over here.");
        EXPECT_EQ(newest.text->fontSize, large ? lovelines::design::kDialogueTextLarge.fontSize
                                               : lovelines::design::kDialogueText.fontSize);
        EXPECT_EQ(newest.object->rect.size.y - newest.text->object().rect.size.y,
                  large ? 60.f : 50.f)
            << "the name above the text";
        click(g, "HistoryClose");
        click(g, "onResumeButtonClicked");
    }
}

struct ResumeCase {
    const char* language;
    int chapter;
    int steps;
};

class HistoryResume : public ::testing::TestWithParam<ResumeCase> {};

// On a shipped chapter: what the list held when the player left is what it holds when she
// comes back, and it goes on growing from there.
TEST_P(HistoryResume, TheListSurvivesLeavingAndComingBack) {
    const ResumeCase c = GetParam();
    const std::string script = stage_testing::shippedScript(c.language, c.chapter);
    ASSERT_FALSE(script.empty());
    std::vector<std::string> before;
    std::vector<engine::StoreEntry> saved;
    {
        StageGame g;
        (void)g.t.store.setString("CurrentLanguage", c.language);
        (void)g.t.store.setString("Player_Name", "Mia");
        g.start(script, c.chapter);
        readOn(g, c.steps);
        before = listed(historyOf(g).lines());
        ASSERT_GE(before.size(), 8u);
        g.back();
        saved = g.t.store.entries();
    }
    StageGame g;
    restore(g, saved);
    g.start(script, c.chapter);
    g.finishTyping();
    EXPECT_EQ(listed(historyOf(g).lines()), before);
    readOn(g, 3);
    std::vector<std::string> after = listed(historyOf(g).lines());
    ASSERT_GT(after.size(), before.size());
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + before.size()), before);
}

INSTANTIATE_TEST_SUITE_P(Shipped, HistoryResume,
                         ::testing::Values(ResumeCase{"English", 1, 40},
                                           ResumeCase{"Italian", 3, 45}),
                         [](const auto& info) { return std::string(info.param.language); });

// A chapter that starts over, or another chapter, lists nothing of an earlier reading; what
// the save holds that is not of the history's form is no history at all.
TEST(History, StartsEmptyOnAFreshChapterAndReadsOnlyItsOwnForm) {
    struct Case {
        const char* saved;
        int savedLine;
        size_t listed;  // before the line resumed on
    };
    const Case cases[] = {
        {"1:0-1,2.1,5-7", 6, 4},  // resumes on Dad: four before him, none after
        {"1:0-1,2.1,5-6", 0, 0},  // the chapter starts over
        {"2:0-1,2.1,5-6", 6, 0},  // another chapter's history
        {"1:0-1,x,5-6", 6, 0},    // not of the form
    };
    for (const Case& c : cases) {
        StageGame g;
        (void)g.t.store.setString("ChapterHistory", c.saved);
        g.start(kScript, 1, c.savedLine);
        g.finishTyping();
        // The line resumed on is listed as it shows again.
        EXPECT_EQ(historyOf(g).lines().size(), c.listed + 1) << c.saved << " at " << c.savedLine;
    }
}

TEST(History, TheSavedFormKeepsRunsAndPicks) {
    const std::vector<ChapterHistory::Shown> shown = {{0, -1}, {1, -1}, {2, 1}, {5, -1},
                                                      {6, -1}, {7, -1}, {3, -1}};
    const std::string text = ChapterHistory::encode(4, shown);
    EXPECT_EQ(text, "4:0-1,2.1,5-7,3");
    std::optional<ChapterHistory::Saved> back = ChapterHistory::decode(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->chapter, 4);
    EXPECT_EQ(back->shown, shown);
    // The last: a few bytes that would unpack to more lines than any chapter has.
    for (const char* bad : {"", "4", "x:1", "4:1-", "4:3-1", "4:1.", "4:-2", "4:0-999999999",
                            "4:0-90000,0-90000,0-90000"})
        EXPECT_FALSE(ChapterHistory::decode(bad)) << bad;
}

// What a reader leaves on: a choice set waiting for her pick, the 30-line break, or any line.
enum class LeaveAt { Choices, Break, Line };

struct ReadingCase {
    const char* language;
    int chapter;
    std::vector<LeaveAt> leaves;  // one session each, in order; then a last one reads on
};

class HistoryAcrossSessions : public ::testing::TestWithParam<ReadingCase> {};

bool leaveNow(StageGame& g, LeaveAt at) {
    switch (at) {
        case LeaveAt::Choices:
            return !g.player().buttons.empty();
        case LeaveAt::Break:
            return g.panel().AdPopup && g.panel().AdPopup->activeSelf();
        case LeaveAt::Line:
            return !g.player().isAnimationPlaying && g.player().buttons.empty();
    }
    return false;
}

// Each line as the reader saw it when its typing ended, and each entry she picked: the list,
// after leaving and coming back on every kind of moment, holds exactly these, once each.
TEST_P(HistoryAcrossSessions, ListsEveryShownLineOnceWhereverSheLeftOff) {
    const ReadingCase c = GetParam();
    const std::string script = stage_testing::shippedScript(c.language, c.chapter);
    ASSERT_FALSE(script.empty());
    std::vector<engine::StoreEntry> saved;
    std::vector<std::string> seen;
    auto note = [&seen](const std::string& entry) {
        if (seen.empty() || seen.back() != entry) seen.push_back(entry);
    };
    // The line in the text box, when the box shows one.
    auto noteLine = [&note](StageGame& g) {
        g.finishTyping();
        if (g.boxShown() && !g.player().dialogue.empty())
            note(g.player().nameBox->text + "|" + g.player().dialogue);
    };
    // Reads `steps` steps, or until `leave` holds after at least 3.
    auto read = [&](StageGame& g, int steps, std::optional<LeaveAt> leave) {
        for (int i = 0; i < steps; ++i) {
            if (leave && i >= 3 && leaveNow(g, *leave)) return;
            lovelines::DialogueManager& p = g.player();
            if (!p.buttons.empty() && p.buttons.front().get()) {
                auto* label = p.buttons.front()->object().getInChildren<engine::Text>();
                ASSERT_TRUE(label);
                note("*|" + label->text);
            } else if (!p.isAnimationPlaying) {
                noteLine(g);
            }
            g.readStep();
        }
        ASSERT_FALSE(leave) << "never came to the moment to leave on";
    };
    auto session = [&](std::optional<LeaveAt> leave) {
        StageGame g;
        (void)g.t.store.setString("CurrentLanguage", c.language);
        (void)g.t.store.setString("Player_Name", "Mia");
        restore(g, saved);
        g.start(script, c.chapter);
        read(g, leave ? 200 : 6, leave);
        if (!leave) {
            noteLine(g);
            EXPECT_EQ(listed(historyOf(g).lines()), seen);
            return;
        }
        g.back();
        saved = g.t.store.entries();
    };
    for (LeaveAt leave : c.leaves) {
        session(leave);
        if (HasFatalFailure()) return;
    }
    session({});
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, HistoryAcrossSessions,
    ::testing::Values(ReadingCase{"English", 1, {LeaveAt::Choices, LeaveAt::Break, LeaveAt::Line}},
                      ReadingCase{"French", 2, {LeaveAt::Line, LeaveAt::Choices, LeaveAt::Break}},
                      ReadingCase{
                          "Portuguese", 5, {LeaveAt::Break, LeaveAt::Choices, LeaveAt::Choices}}),
    [](const auto& info) { return std::string(info.param.language); });

}  // namespace
