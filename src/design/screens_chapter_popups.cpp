/*
 * Builds five popups of chapter selection, hidden, into a screen that already exists. A
 * short-lived helper makes the card and adds icon, question and buttons to it; each builder then
 * stores the popup's root in the screen, which shows and hides it from there. Texts that depend on
 * the language are made empty and handed to `Wording` with a key, so they can be set again after a
 * change of language. Buttons call methods of the screen through member pointers.
 */
#include <string>

#include "design/screens_chapter_selection.h"
#include "design/ui_words.h"
#include "screens/level_selection_panel.h"

namespace lovelines::design {
namespace {

using namespace kit;
using engine::Object;
using Call = void (LevelSelectionPanel::*)();

// A popup of chapter selection: heading, an icon, a question, and its buttons below.
struct Asking {
    // The helper borrows the screen and the wording and lives just as long as one builder
    // function. Nothing that outlasts the builder may keep a reference to the helper itself.
    LevelSelectionPanel& screen;
    Wording& wording;
    Popup popup;

    // The heading starts empty because its words come through `wording`. The popup is hidden at
    // once, and parts added afterwards are hidden with it.
    Asking(Object& root, LevelSelectionPanel& s, Wording& w, std::string name,
           engine::Vec2 cardSize, std::string titleKey)
        : screen(s), wording(w), popup(kit::popup(root, std::move(name), cardSize, "")) {
        wording.follow(*popup.heading, std::move(titleKey));
        popup.root->setActive(false);
    }

    Object& card() { return *popup.card; }

    // `fromTop` is a positive distance down from the card's top edge; it is negated because y runs
    // up.
    void icon(std::string_view art, float fromTop, float side) {
        picture(at(card(), "icon", {0.5f, 1}, {0, -fromTop}, {side, side}), art).preserveAspect =
            true;
    }
    void question(std::string key, float fromTop, float height) {
        wording.follow(text(at(card(), "question", {0.5f, 1}, {0, -fromTop}, {760, height}), ""),
                       std::move(key));
    }
    // `x`: offset from the card's centre line; buttons sit 120 above the card's foot.
    engine::Button& answer(std::string name, float x, float width, Look look, std::string key,
                           const char* operation, Call call) {
        // The click handler copies the screen's address and the member pointer. Capturing `this`
        // would leave it pointing at a helper that is gone when the builder returns.
        engine::Button& b =
            captionButton(card(), std::move(name), {0.5f, 0}, {x, 120}, {width, 140}, look, "",
                          operation, [s = &screen, call] { (s->*call)(); });
        // The caption was made empty above; the key decides what it says, in the current language
        // and after a change.
        wording.follow(captionOf(b), std::move(key));
        return b;
    }
};

void rateUs(Object& root, LevelSelectionPanel& screen, Wording& wording) {
    Asking a(root, screen, wording, "rateUsPanel", {900, 960}, "RateTitle");
    // Counting from the middle star, i - 2 runs from -2 to 2, which puts the five stars at x =
    // -250, -125, 0, 125 and 250.
    for (int i = 0; i < 5; ++i)
        picture(at(a.card(), "star" + std::to_string(i + 1), {0.5f, 1},
                   {static_cast<float>(i - 2) * 125, -255}, {110, 110}),
                "UI/Star")
            .preserveAspect = true;
    // The question starts 400 down, below the row of stars at 255.
    a.question("RateQuestion", 400, 280);
    a.answer("noButton", -200, 370, Look::Secondary, "RateNo", "RateUsNoBtnCallBack",
             &LevelSelectionPanel::RateUsNoBtnCallBack);
    a.answer("yesButton", 200, 370, Look::Primary, "RateYes", "RateUsYesBtnCallBack",
             &LevelSelectionPanel::RateUsYesBtnCallBack);
    screen.rateUsPanel = a.popup.root;
}

void exitGame(Object& root, LevelSelectionPanel& screen, Wording& wording) {
    Asking a(root, screen, wording, "exitPanel", {900, 900}, "ExitTitle");
    a.icon("UI/Heart", 240, 130);
    a.question("ExitQuestion", 400, 220);
    // Staying is the inviting choice.
    a.answer("yesButton", -200, 370, Look::Secondary, "ExitYes", "ExitYesBtnCallBack",
             &LevelSelectionPanel::ExitYesBtnCallBack);
    a.answer("noButton", 200, 370, Look::Primary, "ExitNo", "ExitNoBtnCallBack",
             &LevelSelectionPanel::ExitNoBtnCallBack);
    screen.exitPanel = a.popup.root;
}

// The price and the failure message share one place, 610 below the card's top, so one must be
// hidden while the other shows. The screen gets a pointer to both for that.
void replay(Object& root, LevelSelectionPanel& screen, Wording& wording) {
    Asking a(root, screen, wording, "refreshPanel", {900, 1000}, "ReplayTitle");
    a.icon("UI/Replay", 240, 130);
    a.question("ReplayQuestion", 390, 200);
    // The price, as the player will pay it.
    screen.replayPrice = &gemAmount(a.card(), "price", {0.5f, 1}, {0, -610}, 110, "2", size::title);
    // In the price's place when the chapter cannot be loaded: nothing is paid then.
    engine::Text& failed =
        wording.follow(text(at(a.card(), "replayFailed", {0.5f, 1}, {0, -610}, {800, 120}), "",
                            {size::body, colour::rose}),
                       "ReplayFailed");
    // Hidden on its own as well as with the popup, so opening the popup shows the price first.
    failed.object().setActive(false);
    screen.replayFailed = &failed.object();
    a.answer("noButton", -200, 370, Look::Secondary, "No", "RefreshNoBtnCallBack",
             &LevelSelectionPanel::RefreshNoBtnCallBack);
    a.answer("yesButton", 200, 370, Look::Primary, "Yes", "RefreshYesBtnCallBack",
             &LevelSelectionPanel::RefreshYesBtnCallBack);
    screen.refreshPanel = a.popup.root;
}

void rewardedOffer(Object& root, LevelSelectionPanel& screen, Wording& wording) {
    Asking a(root, screen, wording, "RewardedPanel", {900, 1000}, "FreeGemsTitle");
    gemAmount(a.card(), "reward", {0.5f, 1}, {0, -240}, 200, "+4", 80);
    a.question("FreeGemsQuestion", 480, 200);
    a.answer("watchButton", 0, 560, Look::Primary, "Watch", "ShowRewarded",
             &LevelSelectionPanel::ShowRewarded);
    engine::Button& close =
        iconButton(a.card(), "closeButton", {1, 1}, {-20, -20}, {110, 110}, "UI/Close",
                   "CrossRewardedPopup", [&screen] { screen.CrossRewardedPopup(); });
    close.object().rect.pivot = {1, 1};
    screen.RewardedPanel = a.popup.root;
}

// The loop uses one index for `kLanguages`, `names` and the screen's sprite list. These must have
// the same order and length: a language added to one needs an entry in the others, and a look at
// the row widths below.
void languages(Object& root, LevelSelectionPanel& screen, Wording& wording) {
    Asking a(root, screen, wording, "localizationPanel", {900, 1200}, "LanguageTitle");
    // Each language's name in its own words.
    const char* const names[] = {"English", "Português", "Français", "Español", "Italiano"};
    for (size_t id = 0; id < kLanguages.size(); ++id) {
        // A copy of the name, which the click handler below copies again, so the handler does not
        // depend on this loop's variables.
        std::string language = kLanguages[id];
        int row = static_cast<int>(id) / 3, column = static_cast<int>(id) % 3;
        // Three languages stand in the first row and two in the second, each row centred. Row 0
        // has x = -270, 0 and 270; in row 1 the index 3 gives (0 - 0.5) * 270 = -135, and the
        // index 4 gives 135.
        float columns = row == 0 ? 3.f : 2.f;
        float x = (static_cast<float>(column) - (columns - 1) / 2) * 270;
        Object& cell = at(a.card(), "language_" + language, {0.5f, 1},
                          {x, -300 - static_cast<float>(row) * 320}, {260, 280});
        // The flag faded below; the picture above it is the flag itself once chosen.
        Object& flag = at(cell, "flag_" + language, {0.5f, 1}, {0, 0}, {180, 180});
        // Half opacity fades the flag itself and leaves its child picture at its own colour.
        picture(flag, "UI/Flag_" + language, true).color = {1, 1, 1, 0.5f};
        button(
            flag, "SetLanguage", [&screen, language] { screen.SetLanguage(language); }, language);
        // Begins with the look of a language not chosen. The sprite list must be filled before the
        // popups are built, which the screen's builder does.
        engine::Image& look = picture(fill(flag, "localization_Image_" + language),
                                      screen.localization_Disable_Sprites[id]);
        // Kept in the order of `kLanguages`, so an index into that list finds the matching
        // picture.
        screen.localization_Images.push_back(&look);
        text(at(cell, "name", {0.5f, 0}, {0, 0}, {260, 80}), names[id],
             {42, colour::ink, engine::FontFace::Title});
    }
    engine::Button& done =
        a.answer("doneButton", 0, 560, Look::Primary, "Done", "LocalizationDoneBtnCallBack",
                 &LevelSelectionPanel::LocalizationDoneBtnCallBack);
    // The chapter titles change with the done button; the screen's words change with them.
    done.bind("LocalizationDoneBtnCallBack", [&screen, &wording] {
        // The screen handles the button first and the words are applied after it. The reference to
        // `wording` holds because that component sits on the same root as the screen.
        screen.LocalizationDoneBtnCallBack();
        wording.apply();
    });
    screen.localizationPanel = a.popup.root;
}

}  // namespace

// Call it once per copy, after the screen's sprite lists are filled: the language popup reads
// them, and a second call would append its pictures to the screen's list again.
void buildChapterSelectionPopups(Object& root, LevelSelectionPanel& screen, Wording& wording) {
    rateUs(root, screen, wording);
    exitGame(root, screen, wording);
    replay(root, screen, wording);
    rewardedOffer(root, screen, wording);
    languages(root, screen, wording);
}

}  // namespace lovelines::design
