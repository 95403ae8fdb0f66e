#pragma once
// The one object through which the game shows ads: configured adapters in a banner list and a
// full-screen list, ordered by priority; the full-screen ad for a placement; one active banner
// network with failover to the next; and the reward for a watched video, handed to the screen
// that asked for it. Its operations but RewardUser are reached without an instance.
#include <functional>
#include <string>
#include <vector>

#include "ads/base_ad_network.h"

namespace lovelines {

class AdsManager : public engine::Component {
public:
    // Set up with the manager.
    bool showDebugLogs = false;
    eBannerAdPosition bannerAdPosition = eBannerAdPosition::BOTTOM;
    std::vector<BaseAdNetwork*> androidBannerAds, androidInterstitialAds;
    std::vector<BaseAdNetwork*> iOSBannerAds, iOSInterstitialAds;
    std::vector<BaseAdNetwork*> WP8BannerAds, WP8InterstitialAds;

    // Shared state of the running game, kept in its registry.
    struct Shared {
        std::vector<engine::Ref<BaseAdNetwork>> bannerAds;
        std::vector<engine::Ref<BaseAdNetwork>> interstitialAds;
        eBannerAdPosition bannerAdGravity = eBannerAdPosition::BOTTOM;
        eGameStates gameState = eGameStates::NONE;
        eAdsNetwork activeBannerAd = eAdsNetwork::NONE;
        bool isdebugEnabled = false;
        engine::Ref<AdsManager> instance;
    };
    static Shared& shared();
    static AdsManager* Instance() { return shared().instance.get(); }

    static void ShowGameStateAd(eGameStates placement);
    static void ShowBannerAd();
    static void HideBannerAd();
    static void SetInterstitialAdReady(eGameStates placement, eAdsNetwork network);
    static void SetBannerAdFailed(eGameStates placement, eAdsNetwork network);
    static void LogDebug(const std::string& message);

    // The reward for a closed rewarded video: 4 gems, then the screen that asked is told.
    void RewardUser();

    // The screens that take the reward register here while they are shown, under their reward
    // mode (GameManager::MODE_MAINMENU, MODE_2XGEMS).
    static void registerRewardReceiver(int32_t mode, engine::Component& screen,
                                       std::function<void()> receive);

protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace lovelines
