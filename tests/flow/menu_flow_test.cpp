/*
 * Drives the menu and game managers through a small test scene and checks which screens show,
 * which states are kept and what player data is stored. Flow builds the scene with both managers
 * and four screens, either as live objects or as templates copied for each show. Its push and pop
 * call the menu manager and then run one frame, so the checks see the settled result. A listener
 * fills raised and the screens' start work fills starts, which shows how often and in what order
 * things happened.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "data/persistent_data.h"
#include "flow/game_manager.h"
#include "flow/menu_manager.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "support/test_scene.h"

namespace {

using lovelines::BaseMenu;
using lovelines::GameManager;
using lovelines::GameState;
using lovelines::MenuManager;
using Mode = MenuManager::Mode;

// Counts its starts through a pointer into Flow::starts, since a copy may be destroyed before a
// test looks at it. A null pointer leaves it uncounted.
struct Screen : BaseMenu {
    int* starts = nullptr;
    void onStart() override {
        if (starts) ++*starts;
    }
};

// The two managers with four screens (name entry is a popup), in either mode.
struct Flow {
    explicit Flow(Mode mode) {
        engine::Object& canvas = t.scene.create("Canvas");
        canvas.tag = "Canvas";
        auto game = engine::Object::create("GameManager");
        game->tag = "GameManager";
        data = &game->add<lovelines::PersistentData>();
        gm = &game->add<GameManager>();
        gm->persistentData = data;
        gm->initialState = GameState::LoadingPanel;
        t.scene.adopt(std::move(game));
        // Both values are read inside the callback: the state being announced and the one still
        // current, which lets a test prove that listeners run before currentState changes.
        gm->attachGameStateChanged(
            [this](GameState g) { raised.emplace_back(g, gm->currentState); });

        auto menu = engine::Object::create("MenuManager");
        menu->tag = "MenuManager";
        mm = &menu->add<MenuManager>();
        mm->mode = mode;
        for (auto [name, state, popup] : {std::tuple{"loading", GameState::LoadingPanel, false},
                                          {"selection", GameState::LevelSelection, false},
                                          {"story", GameState::GameplayScreen, false},
                                          {"name", GameState::SetNameScreen, true}}) {
            // Used at once for an object in the scene, or kept and called at later shows, so name,
            // state and popup are captured by value. The captured this, and the addresses taken
            // from the starts map, hold only while Flow stays where it was built; map entries do
            // not move as others are added.
            auto build = [this, name = std::string(name), state, popup] {
                auto o = engine::Object::create(name);
                auto& s = o->add<Screen>();
                s.state = state;
                s.isPopup = popup;
                s.starts = &starts[state];
                return o;
            };
            // The scene owns a live screen, while a template stays outside the scene, owned by
            // templates; in both cases menus only refers to it.
            if (mode == Mode::Objects) {
                engine::Object& o = t.scene.adopt(build(), &canvas);
                mm->menus.push_back(o.get<BaseMenu>());
            } else {
                templates.push_back(build());
                templates.back()->get<BaseMenu>()->buildCopy = [build](engine::Scene&) {
                    return build();
                };
                mm->menus.push_back(templates.back()->get<BaseMenu>());
            }
        }
        t.scene.adopt(std::move(menu));
        // Lets the managers start, so each test begins with loading shown and one entry in raised.
        t.frames(1);
    }

    // Names come in child order, which the comparisons below rely on; only active direct children
    // of Canvas count.
    std::vector<std::string> showing() {
        std::vector<std::string> names;
        for (auto& screen : t.scene.find("Canvas")->children())
            if (screen->activeInHierarchy()) names.push_back(screen->name);
        return names;
    }
    void push(GameState g) {
        mm->PushMenu(g);
        t.frames(1);
    }
    void pop() {
        mm->PopMenu();
        t.frames(1);
    }

    testing_support::TestScene t;
    GameManager* gm = nullptr;
    MenuManager* mm = nullptr;
    lovelines::PersistentData* data = nullptr;
    std::vector<std::unique_ptr<engine::Object>> templates;
    std::vector<std::pair<GameState, GameState>> raised;  // (new state, current while raised)
    std::map<GameState, int> starts;
};

class MenuModes : public ::testing::TestWithParam<Mode> {};

TEST_P(MenuModes, PushAndPopShowTheRightScreensAndKeepTheStates) {
    Flow f(GetParam());
    using V = std::vector<std::string>;
    EXPECT_EQ(f.showing(), V{"loading"});
    EXPECT_EQ(f.gm->currentState, GameState::LoadingPanel);
    EXPECT_EQ(f.gm->previousState, GameState::LoadingPanel);

    f.push(GameState::LevelSelection);
    f.push(GameState::SetNameScreen);
    EXPECT_EQ(f.showing(), (V{"selection", "name"})) << "a popup shows over the screen below";
    EXPECT_EQ(f.gm->previousState, GameState::LevelSelection);

    f.pop();
    EXPECT_EQ(f.showing(), V{"selection"});
    EXPECT_EQ(f.gm->currentState, GameState::LevelSelection);
    // Going back also counts as a change: previousState is the popup just left, not the loading
    // state further down the stack.
    EXPECT_EQ(f.gm->previousState, GameState::SetNameScreen);

    f.push(GameState::SetNameScreen);
    f.push(GameState::GameplayScreen);
    EXPECT_EQ(f.showing(), (V{"selection", "story"})) << "only the popup on top was hidden";
    EXPECT_EQ(f.mm->navigationStack,
              (std::vector{GameState::LoadingPanel, GameState::LevelSelection,
                           GameState::SetNameScreen, GameState::GameplayScreen}));

    // Raised once per push and pop, with the old state still current.
    EXPECT_EQ(f.raised, (std::vector<std::pair<GameState, GameState>>{
                            {GameState::LoadingPanel, GameState::LoadingPanel},
                            {GameState::LevelSelection, GameState::LoadingPanel},
                            {GameState::SetNameScreen, GameState::LevelSelection},
                            {GameState::LevelSelection, GameState::SetNameScreen},
                            {GameState::SetNameScreen, GameState::LevelSelection},
                            {GameState::GameplayScreen, GameState::SetNameScreen}}));
}

// A name button pressed as the name-entry timer fires pushed name entry twice, and each pick
// then had a second popup under it.
TEST_P(MenuModes, AScreenIsNeverPushedOnTopOfItself) {
    Flow f(GetParam());
    engine::LogCapture log;
    f.push(GameState::LevelSelection);
    for (GameState twice : {GameState::SetNameScreen, GameState::GameplayScreen}) {
        f.push(twice);
        size_t raised = f.raised.size();
        int starts = f.starts[twice];
        f.push(twice);
        EXPECT_EQ(f.mm->navigationStack.back(), twice);
        EXPECT_NE(f.mm->navigationStack[f.mm->navigationStack.size() - 2], twice);
        EXPECT_EQ(f.raised.size(), raised) << "nothing changed";
        EXPECT_EQ(f.starts[twice], starts) << "the screen was not shown again";
    }
    EXPECT_EQ(f.mm->navigationStack,
              (std::vector{GameState::LoadingPanel, GameState::LevelSelection,
                           GameState::SetNameScreen, GameState::GameplayScreen}));
    EXPECT_TRUE(log.contains("MenuManager: state 2 is already on top; it is not pushed again"));
}

INSTANTIATE_TEST_SUITE_P(Both, MenuModes, ::testing::Values(Mode::Templates, Mode::Objects));

TEST(MenuTemplates, EveryShowBuildsAFreshCopyUnderTheCanvas) {
    Flow f(Mode::Templates);
    f.push(GameState::LevelSelection);
    // A Ref turns false once its object is destroyed, so it can be tested after the next push,
    // where a plain pointer would dangle.
    engine::Ref<engine::Object> first = f.t.scene.find("Canvas/selection");
    // Marks the first copy, so that position 0 and scale 1 on the second one prove it was built
    // anew and not shown again.
    first->localPosition = {5, 5, 0};
    first->localScale = {2, 2, 2};
    f.push(GameState::GameplayScreen);
    EXPECT_FALSE(first) << "hiding destroys the copy";
    EXPECT_EQ(f.mm->createdMenus.count(GameState::LevelSelection), 0u);
    f.push(GameState::LevelSelection);
    engine::Object* second = f.t.scene.find("Canvas/selection");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->localPosition, (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(second->localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(f.starts[GameState::LevelSelection], 2) << "its start work runs again";
}

TEST(GameManagerRules, ASecondGameManagerRemovesItself) {
    Flow f(Mode::Objects);
    auto other = engine::Object::create("GameManager");
    other->tag = "GameManager";
    // The duplicate goes away during the frame below; the Ref shows that without touching freed
    // memory.
    engine::Ref<GameManager> second = &other->add<GameManager>();
    f.t.scene.adopt(std::move(other));
    f.t.frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(GameManager::Instance(), f.gm);
    EXPECT_EQ(GameManager::currMode(), -1);

    f.gm->SetPlayerName("Lena");
    EXPECT_EQ(f.t.store.getString("IsPlayerNameSet", ""), "True");
    EXPECT_EQ(f.t.store.getString("Player_Name", ""), "Lena");
}

TEST(PlayerData, FirstReadsStoreTheirDefaults) {
    Flow f(Mode::Objects);
    lovelines::PersistentData& d = *f.data;
    EXPECT_EQ(d.Total_Gems(), 15);
    EXPECT_EQ(d.CurrentSavedLevel(), 0);
    EXPECT_EQ(d.CurrentLanguage(), "English");
    EXPECT_EQ(d.Player_Name(), "Kara");
    EXPECT_EQ(d.IsSoundOn(), "True");
    EXPECT_EQ(d.IsPlayerNameSet(), "False");
    // The fallbacks given here differ from the defaults, so 15 and English can come only from keys
    // that the reads above wrote.
    EXPECT_EQ(f.t.store.getInt("Total_Gems", -1), 15);
    EXPECT_EQ(f.t.store.getString("CurrentLanguage", ""), "English");
    // Not read above, so it has no key: a default is stored by reading its own value, not for the
    // whole set.
    EXPECT_FALSE(f.t.store.hasKey(lovelines::keys::lineBreakCount));
    d.CurrentLineNumber(12);
    EXPECT_EQ(d.CurrentLineNumber(), 12);
}

TEST(PlayerData, AGemWriteRefreshesTheCounterOfTheCurrentScreenOnly) {
    Flow f(Mode::Objects);
    engine::Text& selection = f.t.scene.create("selectionGems").add<engine::Text>();
    engine::Text& story = f.t.scene.create("storyGems").add<engine::Text>();
    // Screen numbers 1 and 3 tie the counters to selection and story. Writing 20 on selection and
    // 18 on the story changes one counter each; 5 is written under name entry, which has none, so
    // the store gets it and both texts stay.
    lovelines::PersistentData::registerGemText(f.t.scene.registry(), 1, &selection);
    lovelines::PersistentData::registerGemText(f.t.scene.registry(), 3, &story);
    f.push(GameState::LevelSelection);
    f.data->Total_Gems(20);
    f.push(GameState::GameplayScreen);
    f.data->Total_Gems(18);
    f.push(GameState::SetNameScreen);
    f.data->Total_Gems(5);
    EXPECT_EQ(selection.text, "20");
    EXPECT_EQ(story.text, "18");
    EXPECT_EQ(f.t.store.getInt("Total_Gems", 0), 5);
}

}  // namespace
