/*
 * Handles the buttons of the chapter-complete panel and pays out the gem offer. onCreate registers
 * OnRewardedVideoWatched under MODE_2XGEMS, the same mode the offer's two handlers put into the
 * shared currMode before an ad is shown. The payout hides the offer, adds the gems and clears the
 * mode.
 */
#include "story/level_complete_panel.h"

#include "ads/ads_manager.h"
#include "data/persistent_data.h"
#include "flow/menu_manager.h"
#include "platform/tweens.h"
#include "ui/motion/calm_motion.h"

namespace lovelines {

void LevelCompletePanel::onCreate() {
    AdsManager::registerRewardReceiver(GameManager::MODE_2XGEMS, *this,
                                       [this] { OnRewardedVideoWatched(); });
}

void LevelCompletePanel::HomeClicked() {
    MenuManager::Instance()->PushMenu(GameState::LevelSelection);
}

void LevelCompletePanel::On2XCoinsGemsButtonClicked() {
    if (rewardedPopup) rewardedPopup->setActive(true);
    GameManager::currMode() = GameManager::MODE_2XGEMS;
}

void LevelCompletePanel::ShowRewardedVideoAd() {
    GameManager::currMode() = GameManager::MODE_2XGEMS;
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
}

void LevelCompletePanel::WatchAdCross() {
    if (rewardedPopup) rewardedPopup->setActive(false);
}

void LevelCompletePanel::OnRewardedVideoWatched() {
    // Calm motion drops only the pulse; the gems are still paid below.
    if (diamondScaling && !calmMotion(*this)) {
        scene()
            ->system<engine::Tweens>()
            .scaleTo(*diamondScaling, {1.1f, 1.1f, 0}, 0.2f)
            .setEase(engine::TweenEase::Linear)
            .setRepeat(engine::TweenRepeat::PingPong);
    }
    // The ping-pong tween has no end of its own, so this delayed call is what stops it.
    invoke(&LevelCompletePanel::stopTween, 1.5);
    if (rewardedPopup) rewardedPopup->setActive(false);
    if (rewardedButton) rewardedButton->setActive(false);
    PersistentData& data = *GameManager::Instance()->persistentData;
    data.AddGems(6);
    // -1 replaces MODE_2XGEMS once the reward is paid.
    GameManager::currMode() = -1;
}

// Only the pulse stops: stopping every tween of the game would end the other objects'
// decorative motions for good.
void LevelCompletePanel::stopTween() {
    if (diamondScaling) scene()->system<engine::Tweens>().stopAll(*diamondScaling);
}

}  // namespace lovelines
