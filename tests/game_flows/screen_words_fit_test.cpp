// Every word on the screens around the story fits its box, in every language, with the game's
// own fonts: nothing is cut off or runs over on a phone.
#include <gtest/gtest.h>

#include <functional>

#include "data/persistent_data.h"
#include "design/game_setup.h"
#include "design/ui_words.h"
#include "flow/menu_manager.h"
#include "platform/layout.h"
#include "platform/local/house_ads.h"
#include "platform/sdl/text_fit.h"
#include "platform/ui.h"
#include "screens/typing_screen.h"
#include "support/test_scene.h"
#include "ui/text/ui_text_type_writer.h"

namespace {

using namespace lovelines;

const std::string kData = LOVELINES_BINARY_DIR "/assets";

// Walks the tree depth first, a parent before its children, because a child's box is worked out
// from its parent's. The first call passes the box the root sits in, here the canvas. No test for
// active objects is made here.
void eachObject(engine::Object& o, const engine::WorldBox& parent,
                const std::function<void(engine::Object&, const engine::WorldBox&)>& visit) {
    engine::WorldBox box = engine::childBox(parent, o);
    visit(o, box);
    for (const auto& child : o.children()) eachObject(*child, box, visit);
}

// Two opposite corners are enough for a box that is not rotated. They are taken to canvas units,
// where the screen runs from 0 to kCanvasSize, with half a unit of slack: a corner at -0.4 passes,
// one at -0.6 does not.
bool insideCanvas(const engine::WorldBox& box) {
    for (engine::Vec2 corner : {box.localMin(), box.localMax()}) {
        engine::Vec2 p = box.toCanvas.apply(corner);
        if (p.x < -0.5f || p.y < -0.5f || p.x > engine::kCanvasSize.x + 0.5f ||
            p.y > engine::kCanvasSize.y + 0.5f)
            return false;
    }
    return true;
}

TEST(ScreenWords, FitTheirBoxesInEveryLanguage) {
    testing_support::TestScene t(kData);
    design::buildGame(t.scene, {});
    GameManager* game = GameManager::Instance();
    ASSERT_TRUE(game && MenuManager::Instance());
    game->currentLevelID = 9;  // the chapter-complete panel names the chapter just finished
    const engine::TextFit body(kData + "/Fonts/Body.ttf"), title(kData + "/Fonts/Title.ttf");
    ASSERT_TRUE(body.loaded() && title.loaded());

    std::vector<std::string> faults;
    // The words are passed apart from their style because the typed texts are not yet in the Text
    // component when they are measured. A face other than Title is measured with the body font.
    // Faults are gathered, so one run lists them together at the end.
    auto check = [&](const std::string& where, const std::string& words, const engine::Text& style,
                     const engine::WorldBox& box) {
        const engine::TextFit& font = style.face == engine::FontFace::Title ? title : body;
        if (!font.fits(words, style.fontSize, box.size.x, box.size.y))
            faults.push_back(where + ": \"" + words + "\" does not fit " +
                             std::to_string(static_cast<int>(box.size.x)) + " x " +
                             std::to_string(static_cast<int>(box.size.y)));
        if (!insideCanvas(box)) faults.push_back(where + ": off the screen");
    };

    size_t checked = 0;
    for (const char* language : design::kLanguages) {
        // Set before the screens are copied, so that each copy is built under the language its
        // messages name.
        game->persistentData->CurrentLanguage(language);
        for (BaseMenu* screen : MenuManager::Instance()->menus) {
            if (screen->state == GameState::GameplayScreen) continue;  // the story's own test
            std::unique_ptr<engine::Object> copy = screen->buildCopy(t.scene);
            eachObject(
                *copy, engine::canvasBox(), [&](engine::Object& o, const engine::WorldBox& box) {
                    const std::string where = std::string(language) + " " + o.path();
                    if (auto* text = o.get<engine::Text>(); text && !text->text.empty()) {
                        check(where, text->text, *text, box);
                        ++checked;
                    }
                    // The long texts are typed in later: each language's must fit whole.
                    if (o.get<UITextTypeWriter>()) {
                        // The TypingScreen component sits on the copy's root, not on the object
                        // that types. The ASSERT leaves just this visit; the walk goes on with the
                        // next object.
                        auto* owner = copy->get<TypingScreen>();
                        ASSERT_TRUE(owner);
                        // All five are measured in each language's pass, so the language in a
                        // message is the one then set, not that of the words it quotes.
                        for (const std::string* words :
                             {&owner->text_English, &owner->text_Portuguese, &owner->text_French,
                              &owner->text_Spanish, &owner->textToType}) {
                            EXPECT_FALSE(words->empty()) << where;
                            check(where, *words, *o.get<engine::Text>(), box);
                        }
                    }
                });
        }
    }
    // Our own ads, in each language's words, as they count down and when they are over.
    engine::HouseAds ads;
    ads.attach(t.scene);
    ads.start("", {engine::AdUnit::RewardedVideo, engine::AdUnit::Interstitial});
    for (const char* language : design::kLanguages) {
        // Given before the ads are loaded, so they take this language's words. The callback keeps
        // a reference to t, which outlives ads because it is declared first. Words is filled by
        // position: the keys must stay in the order of its fields.
        ads.wordsFrom([&t, language] {
            design::UiWords w = design::UiWords::of(t.resources, language);
            return engine::HouseAds::Words{
                w["AdTitle"],    w["AdRewardedTitle"], w["AdPitch"], w["AdCloseIn"],
                w["AdRewardIn"], w["AdRewardEarned"],  w["AdBanner"]};
        });
        ads.loadBanner(engine::BannerPosition::Bottom);
        ads.loadInterstitial();
        for (bool rewarded : {true, false}) {
            rewarded ? ads.showRewardedVideo() : ads.showInterstitial();
            // The runs add up: the words are looked at about 1 s after the ad is shown, while it
            // counts down, and again at about 6 s, when it is over.
            for (double seconds : {1.0, 5.0}) {
                t.run(seconds);
                for (const char* name : {"HouseAd", "HouseBanner"})
                    if (engine::Object* shown = t.scene.find(name))
                        eachObject(*shown, engine::canvasBox(),
                                   [&](engine::Object& o, const engine::WorldBox& box) {
                                       auto* text = o.get<engine::Text>();
                                       if (text && !text->text.empty())
                                           check(std::string(language) + " " + o.path(), text->text,
                                                 *text, box);
                                   });
            }
            // The ad is closed before the next one is shown, with two frames for the closing to
            // take effect.
            if (engine::Object* close = t.scene.find("HouseAd/CloseAd"))
                close->get<engine::Button>()->click();
            t.frames(2);
        }
    }

    // Without this, a run that found no words would leave faults empty and pass. The ads' words
    // are not in the count.
    EXPECT_GT(checked, 300u);
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
