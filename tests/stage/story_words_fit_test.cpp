// The words of the story's pause window and of the chapter's history fit their buttons and
// labels in every language, with the game's own fonts: nothing wraps out of a pill.
#include <gtest/gtest.h>

#include <functional>

#include "design/ui_words.h"
#include "platform/headless/button_finder.h"
#include "platform/layout.h"
#include "platform/sdl/text_fit.h"
#include "stage_game.h"

namespace {

using stage_testing::StageGame;

// The two literals are joined at compile time, so LOVELINES_BINARY_DIR has to be a string literal.
// The fonts come from the build folder, not from the data folder that StageGame makes.
const std::string kFonts = LOVELINES_BINARY_DIR "/assets/Fonts";

// Walks depth first and stops at an inactive object together with all beneath it, so hidden
// windows are not measured. The box is passed down because a child's box is worked out from its
// parent's.
void eachShown(engine::Object& o, const engine::WorldBox& parent,
               const std::function<void(engine::Object&, const engine::WorldBox&)>& visit) {
    if (!o.activeSelf()) return;
    engine::WorldBox box = engine::childBox(parent, o);
    visit(o, box);
    for (const auto& child : o.children()) eachShown(*child, box, visit);
}

TEST(StoryWords, ThePauseWindowAndTheHistoryFitInEveryLanguage) {
    const engine::TextFit body(kFonts + "/Body.ttf"), title(kFonts + "/Title.ttf");
    ASSERT_TRUE(body.loaded() && title.loaded());
    // Faults are gathered over all languages and reported together, so one run names every text
    // that is too long.
    std::vector<std::string> faults;
    size_t checked = 0;
    for (const char* language : lovelines::design::kLanguages) {
        StageGame g;
        (void)g.t.store.setString("CurrentLanguage", language);
        // The tap opens the choice at record 1, and its first entry leads to record 2. That gives
        // the history a spoken line, a choice and a narration to list.
        g.start(
            "Sara;A line to list.;1;R;Dialogue\n"
            "Options;A choice to list:line,2;Another:line,2\n"
            "System;After.;1;N;Speaker\nEndChapter;1\n");
        g.finishTyping();
        g.tap();
        g.t.frames(2);
        ASSERT_FALSE(g.player().buttons.empty());
        g.player().buttons.front()->object().get<engine::Button>()->click();
        g.t.frames(2);
        g.finishTyping();
        // Both windows are left open under pausePopup, so the one walk below measures the two
        // together.
        for (const char* press : {"onPauseButtonClicked", "ShowHistory"}) {
            engine::headless::ButtonMatch match = engine::headless::findButton(g.t.scene, press);
            ASSERT_TRUE(match.button) << match.error;
            match.button->click();
            g.t.frames(1);
        }
        eachShown(*g.player().pausePopup, engine::canvasBox(),
                  [&](engine::Object& o, const engine::WorldBox& box) {
                      const auto* text = o.get<engine::Text>();
                      // Empty labels are left out of the count, which is there so that the test
                      // cannot pass by finding no text at all: 5 languages with 14 texts make the
                      // 70 required below.
                      if (!text || text->text.empty()) return;
                      ++checked;
                      const engine::TextFit& font =
                          text->face == engine::FontFace::Title ? title : body;
                      if (!font.fits(text->text, text->fontSize, box.size.x, box.size.y))
                          faults.push_back(std::string(language) + " " + o.path() + ": \"" +
                                           text->text + "\" does not fit " +
                                           std::to_string(static_cast<int>(box.size.x)) + " x " +
                                           std::to_string(static_cast<int>(box.size.y)));
                  });
    }
    // Per language: the pause window's title and four pills, the history's title, its three
    // buttons and the three lines listed with their names.
    EXPECT_GE(checked, 5u * 14);
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

// Each speaker's shown name, and a long name of the player's in Kara's place (storycheck's
// longest), in the plate at both text sizes.
TEST(StoryWords, TheNamePlateHoldsEveryNameAtBothSizes) {
    const engine::TextFit title(kFonts + "/Title.ttf");
    ASSERT_TRUE(title.loaded());
    // One line per speaker makes six, which is also the bound of the loop over lines below; a
    // speaker added here needs that bound raised.
    std::string script;
    for (const char* speaker : {"Kara", "Sara", "Alex", "Blake", "Dad", "Max"})
        script += std::string(speaker) + ";A line.;1;L;Dialogue\n";
    script += "EndChapter;1\n";
    for (const char* language : lovelines::design::kLanguages) {
        for (int size : {0, 1}) {
            // Each language and size gets a new game, since the stored values have to be in place
            // before start builds the plate.
            StageGame g;
            (void)g.t.store.setString("CurrentLanguage", language);
            (void)g.t.store.setString("Player_Name", "Annabelle-Jo");
            (void)g.t.store.setInt("TextSize", size);
            g.start(script);
            for (int line = 0; line < 6; ++line) {
                g.finishTyping();
                const engine::Text& name = *g.player().nameBox;
                const engine::Vec2 plate = name.object().rect.size;
                EXPECT_TRUE(title.fits(name.text, name.fontSize, plate.x, plate.y))
                    << language << " at size " << size << ": \"" << name.text << "\" in " << plate.x
                    << " x " << plate.y;
                g.tap();
                g.t.frames(2);
            }
        }
    }
}

}  // namespace
