/*
 * Builds chapter selection: a bar of nine round buttons, nine chapter cards below it, a gem
 * counter and the popups. The builder first gives the screen its addresses and sprite names,
 * because the bar and the popups read them while they are built. Each card then adds its titles
 * and buttons to lists in the screen, in chapter order, so chapter n is found at index n - 1.
 * Language-dependent captions are registered with a `Wording` on the root, while chapter titles
 * exist once per language and are switched by showing and hiding. Last, the next chapter's play
 * button gets its pulse and the popups are added.
 */
#include "design/screens_chapter_selection.h"

#include <string>

#include "data/persistent_data.h"
#include "design/motion.h"
#include "design/screens_templates.h"
#include "design/settings.h"
#include "design/ui_words.h"
#include "flow/game_manager.h"
#include "flow/single_instance.h"
#include "platform/scene.h"
#include "screens/level_selection_panel.h"

namespace lovelines::design {
namespace {

using namespace kit;
using engine::Object;

// Nine cards and the bar of buttons above them fit one screen, clear of the banner at its foot.
constexpr float kBarTop = 24;
// The bar ends at 24 + 110 = 134, which leaves 34 free above the first card.
constexpr float kCardsTop = 168;
// A card is 166 high, so 10 lies between two cards. The ninth ends at 168 + 8 * 176 + 166 = 1742
// of the canvas's 1920, which leaves 178 at the foot.
constexpr float kCardPitch = 176;
constexpr engine::Vec2 kCard{1000, 166};
constexpr engine::Vec2 kCardButton{260, 100};

// Returns the screen's own list, so that the caller can add to it. A name not listed here falls
// through to English, so a new language needs a line of its own or its titles would mix with the
// English ones.
std::vector<Object*>& titlesOf(LevelSelectionPanel& screen, std::string_view language) {
    if (language == "Portuguese") return screen.chapters_Portuguese;
    if (language == "French") return screen.chapters_French;
    if (language == "Spanish") return screen.chapters_Spanish;
    if (language == "Italian") return screen.chapters_Italian;
    return screen.chapters_English;
}

// Needs `soundOnSprite` to be set already. Slots are numbered 0 to 8 from the left, and x is the
// middle of a button: slot 0 is at 64 and slot 8 at 1016, so buttons 110 wide run from 9 to 1071
// of the canvas's 1080, with 9 between neighbours.
void buildBar(Object& root, LevelSelectionPanel& screen) {
    // Nine round buttons, evenly spread.
    auto slot = [](int i) { return engine::Vec2{64 + static_cast<float>(i) * 119, -kBarTop}; };
    const engine::Vec2 top{0, 1};
    const engine::Vec2 kIcon{110, 110};

    Object& sound = at(root, "soundBtnImage", top, slot(0), kIcon);
    // The slots give a button's top middle, so the pivot has to sit there; with the pivot at the
    // left edge, the last button would run off the canvas.
    sound.rect.pivot = {0.5f, 1};
    // The screen keeps the picture, so the sound button's look can be changed after it is built.
    screen.soundBtnImage = &picture(sound, screen.soundOnSprite, true);
    button(sound, "SoundBtnCallBack", [&screen] { screen.SoundBtnCallBack(); });

    Object& language = at(root, "localizationBtn_Image", top, slot(1), kIcon);
    language.rect.pivot = {0.5f, 1};
    screen.localizationBtn_Image = &picture(language, "UI/Flag_English", true);
    screen.localizationBtn_Image->preserveAspect = true;
    button(language, "LocalizationBtnCallBack", [&screen] { screen.LocalizationBtnCallBack(); });

    // A row of the table below: the object's name, its picture, the operation's name and the
    // method it calls.
    struct Icon {
        const char* name;
        const char* art;
        const char* operation;
        void (LevelSelectionPanel::*call)();
    };
    const Icon icons[] = {
        {"settingsButton", "UI/Settings", "SettingsBtnCallBack",
         &LevelSelectionPanel::SettingsBtnCallBack},
        {"nameButton", "UI/Name", "SetNameBtnCallBack", &LevelSelectionPanel::SetNameBtnCallBack},
        {"withdrawButton", "UI/Shield", "WithdrawBtnCallBack",
         &LevelSelectionPanel::WithdrawBtnCallBack},
        {"moreGamesButton", "UI/MoreGames", "MoreGamesBtnCallBack",
         &LevelSelectionPanel::MoreGamesBtnCallBack},
    };
    // Slots 0 and 1 are taken by sound and language; the four icons take 2 to 5, and the badges
    // and exit follow with 6, 7 and 8.
    int i = 2;
    for (const Icon& icon : icons) {
        engine::Button& b =
            iconButton(root, icon.name, top, slot(i++), kIcon, icon.art, icon.operation,
                       [&screen, call = icon.call] { (screen.*call)(); });
        b.object().rect.pivot = {0.5f, 1};
    }

    // The two offers wear a gold badge.
    auto badge = [&](const char* name, int at_, const char* art, const char* operation,
                     void (LevelSelectionPanel::*call)()) {
        // The outer lambda may capture by reference, as it is called just within this function.
        // The click handler outlives it and so copies the member pointer.
        engine::Button& b = iconButton(root, name, top, slot(at_), kIcon, "UI/Badge", operation,
                                       [&screen, call] { (screen.*call)(); });
        b.object().rect.pivot = {0.5f, 1};
        picture(fill(b.object(), "icon", 26), art).preserveAspect = true;
    };
    badge("rewardedButton", 6, "UI/Gem", "ShowRewardedPopup",
          &LevelSelectionPanel::ShowRewardedPopup);
    badge("rateButton", 7, "UI/Star", "RateUsBtnCallBack", &LevelSelectionPanel::RateUsBtnCallBack);

    // Like the back key; a Unity-style "SetActive(true)" on the popup.
    engine::Button& exit = iconButton(
        root, "exitButton", top, slot(8), kIcon, "UI/Exit", "exitPanel.SetActive",
        [&screen] {
            // The exit popup is built after the bar, so the pointer is read when the button is
            // pressed and not when it is bound. Until it is set, a press does nothing.
            if (screen.exitPanel) screen.exitPanel->setActive(true);
        },
        "true");
    exit.object().rect.pivot = {0.5f, 1};
}

// Must be called for n = 1 to 9 in rising order, because its place in the screen's lists comes
// from the order of calls and not from n.
void buildCard(Object& root, LevelSelectionPanel& screen, Wording& wording,
               const engine::Resources& resources, int n) {
    std::string number = std::to_string(n);
    // The top of card n lies 168 + (n - 1) * 176 below the screen's top; card 3 starts at 520.
    Object& card = at(root, "Chapter" + number, {0.5f, 1},
                      {0, -(kCardsTop + static_cast<float>(n - 1) * kCardPitch)}, kCard);
    card.rect.pivot = {0.5f, 1};
    picture(card, "UI/ChapterCard");

    Object& badge = at(card, "badge", {0, 0.5f}, {70, 4}, {118, 118});
    picture(badge, "UI/Badge").preserveAspect = true;
    text(fill(badge, "number"), number, {56, colour::white, engine::FontFace::Title});

    // One title per language in the same place; the screen shows the stored language's. It stops
    // short of the button by more than the next chapter's pulse widens it.
    for (const char* language : kLanguages) {
        std::array<std::string, 9> titles = chapterTitles(resources, language);
        // The width comes to 1000 - 215 - 286 - 50 = 449. The title thus ends at 664 and leaves
        // 336 for the button, whose width is counted as 260 * 1.1 = 286, and a margin of 50.
        Object& title = at(card, "chapters_" + std::string(language) + number, {0, 0.5f}, {215, 4},
                           {kCard.x - 215 - kCardButton.x * 1.1f - 50, 140});
        text(title, titles[static_cast<size_t>(n - 1)],
             {44, colour::ink, engine::FontFace::Title, engine::HAlign::Left});
        // Titles of different languages overlap exactly, so they start hidden and the screen shows
        // the ones it needs.
        title.setActive(false);
        titlesOf(screen, language).push_back(&title);
        // This list runs card by card, with the languages in turn within each card, unlike the
        // lists per language, which run by chapter.
        screen.allLocalizedChapters.push_back(&title);
    }

    const engine::Vec2 right{1, 0.5f}, place{-36, 4};
    // Play and replay have the same place and size, so just one of the two may be active at a
    // time.
    engine::Button& play = captionButton(
        card, "playBtn" + number, right, place, kCardButton, Look::Primary, "",
        "LevelSelectionBtnCallBack", [&screen, n] { screen.LevelSelectionBtnCallBack(n); }, number);
    wording.follow(captionOf(play), "Play");
    engine::Button& replay = captionButton(
        card, "refreshBtn" + number, right, place, kCardButton, Look::Secondary, "",
        "RefreshBtnCallBack", [&screen, n] { screen.RefreshBtnCallBack(n); }, number);
    wording.follow(captionOf(replay), "Replay");
    // Until a chapter is saved, every chapter offers its play button.
    replay.object().setActive(false);
    // Both lists get one entry per card, so the same index gives the two buttons of one chapter.
    screen.playBtns.push_back(&play.object());
    screen.refreshBtns.push_back(&replay.object());
}

std::unique_ptr<Object> buildChapterSelection(engine::Scene& scene) {
    auto root = screenRoot("LevelSelectionPanel");
    auto& screen = screenOn<LevelSelectionPanel>(*root, GameState::LevelSelection, false);
    auto& wording = root->add<Wording>();
    // The words are given before the first caption is registered with `follow`.
    wording.startWith(UiWords::current(scene));
    Addresses where = addresses();
    screen.rateUsAddress = where.storePage;
    screen.moreGamesAddress = where.otherGamePage;
    screen.soundOnSprite = "UI/SoundOn";
    screen.soundOffSprite = "UI/SoundOff";
    for (const char* language : kLanguages) {
        // Both sprite lists grow together, so an index means the same language in either.
        screen.localization_Enable_Sprites.push_back("UI/Flag_" + std::string(language));
        // Over the faded flag below it, a plain ring marks a language not chosen.
        screen.localization_Disable_Sprites.push_back("UI/LangOff");
    }

    picture(fill(*root, "backdrop"), "UI/MenuBg");
    buildBar(*root, screen);

    // The screen hides the gem counter when it starts; it is kept up to date all the same.
    Object& gems = at(*root, "gemsText", {1, 1}, {-40, -160}, {260, 100});
    picture(gems, "UI/GemCounter");
    // The counter starts empty; its text is left for the screen to fill.
    screen.gemsText =
        &text(gems, "", {size::body, colour::ink, engine::FontFace::Title, engine::HAlign::Right});

    for (int n = 1; n <= 9; ++n) buildCard(*root, screen, wording, scene.resources(), n);
    // The chapter to play next calls with a pulse of its play button.
    int32_t next = made<GameManager>().data().CurrentSavedLevel();
    // A saved level outside 1 to 9, such as 0 or 10, falls back to chapter 1, which also keeps the
    // index below within the nine buttons.
    if (next < 1 || next > 9) next = 1;
    motion::decorate(*screen.playBtns[static_cast<size_t>(next - 1)], TweenActionType::SCALE);
    // Comes after the sprite lists are filled, as the language popup takes its starting pictures
    // from them.
    buildChapterSelectionPopups(*root, screen, wording);
    return root;
}

}  // namespace

std::unique_ptr<engine::Object> chapterSelectionTemplate() {
    return kit::screenTemplate<LevelSelectionPanel>(
        "LevelSelectionPanel", GameState::LevelSelection, false, &buildChapterSelection);
}

}  // namespace lovelines::design
