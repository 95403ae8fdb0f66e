#pragma once
// The home screen: start, resume or replay a chapter, the sound switch, the language popup, name
// entry, consent withdrawal, rating, the maker's other game, rewarded videos for gems and leaving.
#include <cstdint>
#include <string>
#include <vector>

#include "flow/base_menu.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lovelines {

class DialogueParser;

class LevelSelectionPanel : public BaseMenu {
public:
    static LevelSelectionPanel* Instance();

    // Set up with the screen.
    std::string soundOnSprite, soundOffSprite;
    engine::Image* soundBtnImage = nullptr;
    engine::Object* rateUsPanel = nullptr;
    engine::Object* RewardedPanel = nullptr;
    engine::Object* exitPanel = nullptr;
    engine::Object* refreshPanel = nullptr;
    // In refreshPanel: the price, and in its place the line saying the chapter cannot be loaded.
    engine::Object* replayPrice = nullptr;
    engine::Object* replayFailed = nullptr;
    std::vector<engine::Object*> playBtns;     // entry n - 1: chapter n
    std::vector<engine::Object*> refreshBtns;  // entry n - 1: chapter n
    engine::Text* gemsText = nullptr;
    std::string rateUsAddress, moreGamesAddress;

    int32_t refreshLevelNumber = 0;

    // Languages.
    engine::Image* localizationBtn_Image = nullptr;
    engine::Object* localizationPanel = nullptr;
    std::vector<engine::Image*> localization_Images;
    std::vector<std::string> localization_Enable_Sprites;
    std::vector<std::string> localization_Disable_Sprites;
    std::vector<engine::Object*> allLocalizedChapters;
    std::vector<engine::Object*> chapters_English, chapters_Portuguese, chapters_French,
        chapters_Spanish, chapters_Italian;

    // Buttons.
    void LevelSelectionBtnCallBack(int32_t levelID);
    void RefreshBtnCallBack(int32_t levelID);
    void RefreshYesBtnCallBack();
    void RefreshNoBtnCallBack();
    void SoundBtnCallBack();
    void RateUsBtnCallBack();
    void RateUsYesBtnCallBack();
    void RateUsNoBtnCallBack();
    void ExitYesBtnCallBack();
    void ExitNoBtnCallBack();
    void SetNameBtnCallBack();
    void SettingsBtnCallBack();  // the reading settings
    void WithdrawBtnCallBack();
    void MoreGamesBtnCallBack();
    void ShowRewardedPopup();
    void CrossRewardedPopup();
    void ShowRewarded();
    void ShowGems();

    // Language popup.
    void LocalizationBtnCallBack();
    void SetLanguage(const std::string& language);
    void LanguageBtnCallBack(int32_t id);
    void LocalizationDoneBtnCallBack();
    void CheckForLanguage();
    void ChangeChapterLanguage();
    void DisableAllLanguages();
    void DisableAllChaptersText();

    void IsNameSet();
    void TurnOffRateusPopup();
    void TurnOffExitPopup();
    void TurnOffRefreshPopup();
    void TurnOffLocalizationPopup();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void SetPlayAndReplayButtons();
    bool seenOnTop() const;
    void showLoadedChapter(DialogueParser& parser, int32_t levelID);
    void showReplayFailed(bool failed);
    void showSoundLook(bool on);
    void playClosing(engine::Object* popup);
};

}  // namespace lovelines
