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

    // The overlays' words; the game gives them in the player's language. "{n}" in a countdown
    // stands for the seconds left.
    struct Words {
        std::string title = "Lovelines Originals";
        std::string rewardedTitle = "Watch and earn gems";
        std::string pitch = "New stories, new hearts to win.\nEvery week.";
        std::string closeIn = "Close in {n}";
        std::string rewardIn = "Reward in {n}";
        std::string rewardEarned = "Reward earned";
        std::string banner = "Lovelines Originals \xC2\xB7 new chapters every week";
    };

    HouseAds() = default;
    explicit HouseAds(Settings settings) : settings_(settings) {}
    // The overlays are drawn in this scene; notifications are delivered in its frames.
    void attach(Scene& scene);

    Settings& settings() { return settings_; }
    // Asked each time an ad shows, so a change of language reaches the next one.
    void wordsFrom(std::function<Words()> words) { words_ = std::move(words); }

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
    bool overlayShowing() const { return overlay_.get() != nullptr; }
    int startCount() const { return starts_; }

    // Called by the overlay.
    void countdownEnded(bool rewarded);
    void closed(bool rewarded);
    void deliver();

private:
    void queue(std::function<void()> notification) { pending_.push_back(std::move(notification)); }
    void loadRewarded();
    void showOverlay(bool rewarded);

    Words words() const { return words_ ? words_() : Words{}; }

    Settings settings_;
    std::function<Words()> words_;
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
