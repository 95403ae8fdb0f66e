#pragma once
// The ad service as house ads the game shows itself: a banner strip, and full-screen interstitial
// and rewarded-video overlays with a countdown and a close button ("CloseAd") that works once the
// countdown is over. Notifications come in a real service's order and reach the game at the start
// of a frame. Fill, failures and availability are settable, for tests and for trying things out.
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/ad_client.h"
#include "platform/scene.h"

namespace engine {

class HouseAds : public AdClient {
public:
    struct Settings {
        bool startFails = false;
        bool interstitialFill = true;
        bool rewardedFill = true;
        bool bannerFails = false;
        float interstitialSeconds = 3;
        float rewardedSeconds = 5;
    };

    HouseAds() = default;
    explicit HouseAds(Settings settings) : settings_(settings) {}
    // The overlays are drawn in this scene; notifications are delivered in its frames.
    void attach(Scene& scene);

    Settings& settings() { return settings_; }

    void start(const std::string& appKey, const std::vector<AdUnit>& units) override;
    void loadInterstitial() override;
    bool isInterstitialReady() override { return interstitialReady_; }
    void showInterstitial() override;
    bool isRewardedVideoAvailable() override { return rewardedAvailable_; }
    void showRewardedVideo() override;
    void loadBanner(BannerPosition position) override;
    void displayBanner() override;
    void hideBanner() override;
    void validateIntegration() override {}
    void setAdaptersDebug(bool on) override { debug_ = on; }
    void onApplicationPause(bool paused) override { paused_ = paused; }

    bool paused() const { return paused_; }
    bool bannerShowing() const;
    int startCount() const { return starts_; }

    // Called by the overlay.
    void countdownEnded(bool rewarded);
    void closed(bool rewarded);
    void deliver();

private:
    void queue(std::function<void()> notification) { pending_.push_back(std::move(notification)); }
    void loadRewarded();
    void showOverlay(bool rewarded);

    Settings settings_;
    Scene* scene_ = nullptr;
    std::vector<std::function<void()>> pending_;
    bool interstitialReady_ = false;
    bool rewardedAvailable_ = false;
    bool debug_ = false;
    bool paused_ = false;
    int starts_ = 0;
    Ref<Object> banner_;
    Ref<Object> overlay_;
};

}  // namespace engine
