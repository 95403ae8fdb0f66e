/*
 * Leads from a typed text to chapter selection by a chain of delayed calls: SetLanguage schedules
 * the typing, and StartTypingText schedules the move. Unless skipped, the synopsis moves on 21
 * seconds after SetLanguage (1 + 20) and the ending after 16 (1 + 15).
 */
#include "screens/typing_screen.h"

#include "ads/ads_manager.h"
#include "data/persistent_data.h"
#include "flow/menu_manager.h"
#include "flow/single_instance.h"
#include "services/custom_analytics.h"
#include "sound/sound_manager.h"
#include "ui/text/ui_text_type_writer.h"

namespace lovelines {

void TypingScreen::SetLanguage() {
    std::string language = GameManager::Instance()->persistentData->CurrentLanguage();
    if (language == "English") {
        textToType = text_English;
    } else if (language == "Portuguese") {
        textToType = text_Portuguese;
    } else if (language == "French") {
        textToType = text_French;
    } else if (language == "Spanish") {
        textToType = text_Spanish;
    }
    invoke(&TypingScreen::StartTypingText, 1.0);
}

void TypingScreen::StartTypingText() {
    if (typingText) typingText->StartTyping(textToType);
    // Scheduled even when there is no text widget, so the screen still moves on. The time counts
    // from the start of typing, so a long text must be finished within it.
    invoke(&TypingScreen::PushLevelSelection, secondsOnScreen_);
}

void TypingScreen::PushLevelSelection() { made<MenuManager>().PushMenu(GameState::LevelSelection); }

void SynopsisPanel::onStart() {
    AdsManager::ShowBannerAd();
    CustomAnalytics::logDesignEvent(*scene(), "Synopsis");
    SetLanguage();
    SoundManager& sound = made<SoundManager>();
    sound.Play_BGM(sound.mainBgm);
}

void SynopsisPanel::SkipBtnCallBack() {
    // Which call is pending depends on the moment of the press: StartTypingText during the first
    // second, this one afterwards. Both are therefore cancelled.
    cancelInvoke(&TypingScreen::PushLevelSelection);
    // Once chapter selection is on its way, this screen starts no further move.
    cancelInvoke(&TypingScreen::StartTypingText);
    PushLevelSelection();
}

void EndPanel::onStart() {
    SetLanguage();
    CustomAnalytics::logDesignEvent(*scene(), "GameCompleted");
}

}  // namespace lovelines
