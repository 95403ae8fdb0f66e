/*
 * Connects the home screen's buttons and popups to the saved game data. On start it applies the
 * stored language, gem total, sound switch and saved chapter to the widgets; later, callbacks
 * change the saved data and repaint what depends on it. A chapter is loaded into the dialogue
 * parser first, and its story opens only if that succeeds; a replay is charged between the two.
 * The exit, replay and language popups close in two steps, a closing animation and then a delayed
 * call that deactivates them. A picked language is stored at once, but the chapter titles follow
 * only when the popup is confirmed.
 */
#include "screens/level_selection_panel.h"

#include "ads/ads_manager.h"
#include "data/persistent_data.h"
#include "flow/menu_manager.h"
#include "flow/single_instance.h"
#include "platform/log.h"
#include "platform/store/key_value_store.h"
#include "platform/ui.h"
#include "services/custom_analytics.h"
#include "sound/sound_manager.h"
#include "story/dialogue_parser.h"
#include "story/game_play_panel.h"
#include "ui/motion/transitions.h"

namespace lovelines {
namespace {
PersistentData& data() { return made<GameManager>().data(); }

// A null object is skipped, so the callers can show or hide a popup or button that was not set up
// without a check of their own.
void show(engine::Object* o, bool on) {
    if (o) o->setActive(on);
}

// The order is shared with the language buttons and their sprite lists: "French" is index 2, so it
// marks entry 2 of localization_Images with entry 2 of localization_Enable_Sprites. A new language
// also needs the loop bound in CheckForLanguage and a title set in ChangeChapterLanguage.
const char* const kLanguages[] = {"English", "Portuguese", "French", "Spanish", "Italian"};
}  // namespace

LevelSelectionPanel* LevelSelectionPanel::Instance() {
    return lookUpInstance<LevelSelectionPanel>();
}

void LevelSelectionPanel::onCreate() {
    PersistentData::registerGemText(scene()->registry(),
                                    static_cast<int32_t>(GameState::LevelSelection), gemsText);
    // The receiver is filed under MODE_MAINMENU, the mode that ShowRewarded makes current before
    // it asks for an ad, so the two must name the same mode.
    AdsManager::registerRewardReceiver(GameManager::MODE_MAINMENU, *this, [this] { ShowGems(); });
}

void LevelSelectionPanel::onStart() {
    CustomAnalytics::logDesignEvent(*scene(), "Home");
    CheckForLanguage();
    ChangeChapterLanguage();
    if (gemsText) {
        gemsText->text = std::to_string(data().Total_Gems());
        show(&gemsText->object(), false);
    }
    SoundManager& sound = made<SoundManager>();
    // The switch is stored as text, and whatever is not exactly "True" counts as off, for the
    // picture and the mute alike.
    bool on = data().IsSoundOn() == "True";
    showSoundLook(on);
    on ? sound.UnmutesAllSounds() : sound.MutesAllSounds();
    if (data().IsFirstPlay() == "True") data().IsFirstPlay("False");
    SetPlayAndReplayButtons();
    sound.Play_BGM(sound.mainBgm);
    invoke(&LevelSelectionPanel::IsNameSet, 1.0);
}

void LevelSelectionPanel::onUpdate() {
    if (!scene()->input().backPressed || !seenOnTop()) return;
    // A press while the exit popup closes keeps it: it opens again instead of going away.
    if (isInvoking(&LevelSelectionPanel::TurnOffExitPopup)) {
        // ExitNoBtnCallBack leaves TurnOffExitPopup pending for 0.25 seconds. If it stayed
        // pending, it would hide the popup again just after this press had reopened it.
        cancelInvoke(&LevelSelectionPanel::TurnOffExitPopup);
        if (engine::Object* card = exitPanel ? exitPanel->child(0) : nullptr)
            if (auto* scale = card->get<TransitionScale>()) scale->playForward();
    }
    show(exitPanel, true);
}

// The back key belongs to what the player sees on top: a screen pushed over this one, or one
// of this screen's popups drawn over the exit popup.
bool LevelSelectionPanel::seenOnTop() const {
    const MenuManager& mm = made<MenuManager>();
    // An empty navigation stack means no other screen covers this one, so the answer then depends
    // on the popups alone.
    if (!mm.navigationStack.empty() && mm.NavigationStackPeek() != GameState::LevelSelection)
        return false;
    for (engine::Object* over : {refreshPanel, RewardedPanel, localizationPanel})
        if (over && over->activeSelf()) return false;
    return true;
}

// Runs one second after the start. Name entry opens only when the stored flag is exactly "False".
void LevelSelectionPanel::IsNameSet() {
    if (data().IsPlayerNameSet() == "False") made<MenuManager>().PushMenu(GameState::SetNameScreen);
}

// Gives the saved chapter its play button and the other chapters their replay buttons. With nine
// chapters and 3 saved, all nine are first switched to replay, then entry 2 is switched back to
// play.
void LevelSelectionPanel::SetPlayAndReplayButtons() {
    int32_t s = data().CurrentSavedLevel();
    // A saved 0 leaves the buttons as they were set up, without the log line that other values
    // outside the range get.
    if (s == 0) return;
    // Both lists are checked before a button changes, so index s - 1 is valid in each further
    // down. The test for s < 1 comes first because a negative number cast to size_t would become
    // huge.
    if (s < 1 || s > 9 || static_cast<size_t>(s) > playBtns.size() ||
        static_cast<size_t>(s) > refreshBtns.size()) {
        engine::log("LevelSelectionPanel: saved chapter " + std::to_string(s) +
                    " is not a chapter; the buttons stay as they are");
        return;
    }
    for (size_t i = 0; i < playBtns.size() && i < refreshBtns.size(); ++i) {
        show(playBtns[i], false);
        show(refreshBtns[i], true);
    }
    show(refreshBtns[static_cast<size_t>(s - 1)], false);
    show(playBtns[static_cast<size_t>(s - 1)], true);
}

void LevelSelectionPanel::LevelSelectionBtnCallBack(int32_t levelID) {
    made<GameManager>().currentLevelID = levelID;
    if (levelID < 1 || levelID > 9) return;
    DialogueParser& parser = made<DialogueParser>();
    if (!parser.loadChapter(levelID)) return;  // the loader said why
    showLoadedChapter(parser, levelID);
}

// Expects the parser to hold the chapter already, so call it only after loadChapter has succeeded.
// The story panel is looked up once the story is shown, and if there is none only the sound is
// left out.
void LevelSelectionPanel::showLoadedChapter(DialogueParser& parser, int32_t levelID) {
    if (!parser.showStory()) return;
    if (GamePlayPanel* story = GamePlayPanel::Instance()) story->PlaySound(levelID);
}

// Only asks the question; the number is kept for RefreshYesBtnCallBack. The failure line is
// cleared first, since an earlier attempt may have left it in place of the price.
void LevelSelectionPanel::RefreshBtnCallBack(int32_t levelID) {
    refreshLevelNumber = levelID;
    showReplayFailed(false);
    show(refreshPanel, true);
}

void LevelSelectionPanel::showReplayFailed(bool failed) {
    show(replayPrice, !failed);
    show(replayFailed, failed);
}

void LevelSelectionPanel::RefreshYesBtnCallBack() {
    int32_t n = refreshLevelNumber;
    // A replay costs 2 gems. With 1 gem the method ends here and nothing is loaded or charged;
    // with 5, a successful load leaves 3.
    if (data().Total_Gems() < 2) return;
    // A chapter that cannot be loaded costs nothing: the player is told, and the question stays.
    DialogueParser& parser = made<DialogueParser>();
    if (!parser.loadChapter(n)) {
        showReplayFailed(true);
        return;
    }
    made<GameManager>().currentLevelID = n;
    data().Total_Gems(data().Total_Gems() - 2);
    // The story screen reads the break counter as it starts, so it is reset before the start.
    (void)scene()->store().setInt(keys::lineBreakCount, 0);
    showLoadedChapter(parser, n);
    CustomAnalytics::logDesignEvent(*scene(), "ChapterRestarted_" + std::to_string(n));
}

// Animates the popup's first child and leaves the popup itself active, so the caller must
// deactivate it. A missing popup, child or transition means no animation, and the caller's own
// hiding still works.
void LevelSelectionPanel::playClosing(engine::Object* popup) {
    if (!popup) return;
    if (engine::Object* first = popup->child(0))
        if (auto* scale = first->get<TransitionScale>()) scale->start(false, -1);
}

void LevelSelectionPanel::RefreshNoBtnCallBack() {
    playClosing(refreshPanel);
    // Hiding the popup straight away would take the card away with its closing animation, so the
    // deactivation waits a quarter of a second.
    invoke(&LevelSelectionPanel::TurnOffRefreshPopup, 0.25);
}

// Changes the picture only; muting and saving are left to the callers. The native size is applied
// after the swap so that it follows the new picture.
void LevelSelectionPanel::showSoundLook(bool on) {
    if (!soundBtnImage) return;
    soundBtnImage->picture = on ? soundOnSprite : soundOffSprite;
    soundBtnImage->setNativeSize();
}

// The stored value decides the direction, and sound, picture and store change together, so the
// next start restores what the player last saw.
void LevelSelectionPanel::SoundBtnCallBack() {
    SoundManager& sound = made<SoundManager>();
    if (data().IsSoundOn() == "True") {
        sound.MutesAllSounds();
        showSoundLook(false);
        data().IsSoundOn("False");
    } else {
        sound.UnmutesAllSounds();
        showSoundLook(true);
        data().IsSoundOn("True");
    }
}

void LevelSelectionPanel::RateUsBtnCallBack() { show(rateUsPanel, true); }

void LevelSelectionPanel::RateUsYesBtnCallBack() {
    playClosing(rateUsPanel);
    show(rateUsPanel, false);
    scene()->application().openURL(rateUsAddress);
}

void LevelSelectionPanel::RateUsNoBtnCallBack() {
    playClosing(rateUsPanel);
    invoke(&LevelSelectionPanel::TurnOffRateusPopup, 0.25);
}

void LevelSelectionPanel::ExitYesBtnCallBack() { scene()->application().quit(); }

void LevelSelectionPanel::ExitNoBtnCallBack() {
    playClosing(exitPanel);
    invoke(&LevelSelectionPanel::TurnOffExitPopup, 0.25);
}

void LevelSelectionPanel::SettingsBtnCallBack() {
    made<MenuManager>().PushMenu(GameState::SettingsPopup);
}

void LevelSelectionPanel::SetNameBtnCallBack() {
    made<MenuManager>().PushMenu(GameState::SetNameScreen);
}

void LevelSelectionPanel::WithdrawBtnCallBack() {
    made<MenuManager>().PushMenu(GameState::WithdrawPopup);
}

void LevelSelectionPanel::MoreGamesBtnCallBack() {
    scene()->application().openURL(moreGamesAddress);
}

void LevelSelectionPanel::ShowRewardedPopup() { show(RewardedPanel, true); }
void LevelSelectionPanel::CrossRewardedPopup() { show(RewardedPanel, false); }

void LevelSelectionPanel::ShowRewarded() {
    GameManager::currMode() = GameManager::MODE_MAINMENU;
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
}

// Also runs as the reward callback. It reads the total afresh instead of adding to the text, so
// newly earned gems show only if they were stored before this call.
void LevelSelectionPanel::ShowGems() {
    if (gemsText) gemsText->text = std::to_string(data().Total_Gems());
    show(RewardedPanel, false);
}

void LevelSelectionPanel::TurnOffRateusPopup() { show(rateUsPanel, false); }
void LevelSelectionPanel::TurnOffExitPopup() { show(exitPanel, false); }
void LevelSelectionPanel::TurnOffRefreshPopup() { show(refreshPanel, false); }
void LevelSelectionPanel::TurnOffLocalizationPopup() { show(localizationPanel, false); }

void LevelSelectionPanel::LocalizationBtnCallBack() { show(localizationPanel, true); }

// The language is stored first because CheckForLanguage reads it back from there. The chapter
// titles wait for LocalizationDoneBtnCallBack or the next start.
void LevelSelectionPanel::SetLanguage(const std::string& language) {
    data().CurrentLanguage(language);
    CheckForLanguage();
}

// An empty or unknown language leaves the button pictures as they are, because the old mark is
// cleared only inside LanguageBtnCallBack.
void LevelSelectionPanel::CheckForLanguage() {
    std::string language = data().CurrentLanguage();
    if (language.empty()) return;
    for (int32_t id = 0; id < 5; ++id)
        if (language == kLanguages[id]) return LanguageBtnCallBack(id);
}

// Images and sprites are paired by index; an image beyond the end of the sprite list keeps its
// picture.
void LevelSelectionPanel::DisableAllLanguages() {
    for (size_t i = 0; i < localization_Images.size(); ++i)
        if (localization_Images[i] && i < localization_Disable_Sprites.size())
            localization_Images[i]->picture = localization_Disable_Sprites[i];
}

// Marks a button without storing anything. The old mark is cleared before the number is checked,
// so a number without a button leaves none marked.
void LevelSelectionPanel::LanguageBtnCallBack(int32_t id) {
    DisableAllLanguages();
    auto at = static_cast<size_t>(id);
    if (id < 0 || at >= localization_Images.size() || at >= localization_Enable_Sprites.size()) {
        engine::log("LevelSelectionPanel: no language button " + std::to_string(id));
        return;
    }
    if (localization_Images[at]) localization_Images[at]->picture = localization_Enable_Sprites[at];
    if (localizationBtn_Image) localizationBtn_Image->picture = localization_Enable_Sprites[at];
}

void LevelSelectionPanel::DisableAllChaptersText() {
    for (engine::Object* title : allLocalizedChapters) show(title, false);
}

// Hides the titles before showing one set, so allLocalizedChapters has to contain the titles of
// every language, or those of the previous one would stay visible. With an empty or unknown
// language the listed titles remain hidden.
void LevelSelectionPanel::ChangeChapterLanguage() {
    DisableAllChaptersText();
    std::string language = data().CurrentLanguage();
    if (language.empty()) return;
    const std::vector<engine::Object*>* titles = nullptr;
    if (language == "English") titles = &chapters_English;
    if (language == "Portuguese") titles = &chapters_Portuguese;
    if (language == "French") titles = &chapters_French;
    if (language == "Spanish") titles = &chapters_Spanish;
    // Italian has a title set of its own here.
    if (language == "Italian") titles = &chapters_Italian;
    if (!titles) return;
    for (engine::Object* title : *titles) show(title, true);
}

void LevelSelectionPanel::LocalizationDoneBtnCallBack() {
    ChangeChapterLanguage();
    playClosing(localizationPanel);
    invoke(&LevelSelectionPanel::TurnOffLocalizationPopup, 0.25);
}

}  // namespace lovelines
