#pragma once
// The adapter for the ad mediation service, for one configured entry: a banner, an interstitial
// or a rewarded video by its configuration's ad type. It turns the service's notifications into
// the ad manager's reports.
#include <string>

#include "ads/base_ad_network.h"

namespace lovelines {

class OrvaneMethods : public BaseAdNetwork {
public:
    static constexpr const char* AD_TAG = "Orvane >> ";
    static constexpr eAdsNetwork adNetwork = eAdsNetwork::ORVANE;

    // Set up with the adapter.
    std::string androidID;
    std::string iOSID;
    std::string WP8ID;
    std::string id;

    void InitNetwork() override;
    void ShowAd() override;
    void HideAd() override;
    eAdsNetwork GetAdNetworkInfo() override { return adNetwork; }

    void RewardUser();

    // Notification handlers.
    void BannerAdLoadedEvent() {}
    void BannerAdLoadFailedEvent(const std::string& description);
    void BannerAdClickedEvent() {}
    void BannerAdScreenPresentedEvent() {}
    void BannerAdScreenDismissedEvent() {}
    void BannerAdLeftApplicationEvent() {}
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent() {}
    void InterstitialAdShowSucceededEvent() {}
    void InterstitialAdShowFailedEvent() {}
    void InterstitialAdClickedEvent() {}
    void InterstitialAdOpenedEvent() {}
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent() {}
    void RewardedVideoAdClosedEvent() { RewardUser(); }
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent() {}
    void RewardedVideoAdEndedEvent() {}
    void RewardedVideoAdRewardedEvent() {}
    void RewardedVideoAdShowFailedEvent() {}

protected:
    void onAppPause(bool paused) override;

private:
    void subscribeRewarded();
    void subscribeInterstitial();
    void subscribeBanner();

    bool bannerLoadOutstanding_ = false;  // this entry loaded the banner and no failure came yet
};

}  // namespace lovelines
