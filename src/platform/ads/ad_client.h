#pragma once
// The ad mediation service, as a port: start it for ad units, load and show interstitials,
// rewarded videos and a banner, and its notifications, always delivered on the main thread.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AdError {
    int code = 0;
    std::string description;
};

struct AdPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

enum class AdUnit { RewardedVideo, Interstitial, Banner };
enum class BannerPosition { Top, Bottom };

// Subscriptions last for the rest of the run; every subscriber of a kind hears every
// notification of that kind.
struct AdNotifications {
    template <class... A>
    using List = std::vector<std::function<void(A...)>>;

    List<> bannerLoaded;
    List<const AdError&> bannerLoadFailed;
    List<> bannerClicked, bannerScreenPresented, bannerScreenDismissed, bannerLeftApplication;

    List<> interstitialReady;
    List<const AdError&> interstitialLoadFailed;
    List<> interstitialShowSucceeded;
    List<const AdError&> interstitialShowFailed;
    List<> interstitialClicked, interstitialOpened, interstitialClosed;

    List<> rewardedOpened, rewardedClosed;
    List<bool> rewardedAvailabilityChanged;
    List<> rewardedStarted, rewardedEnded;
    List<const AdPlacement&> rewardedRewarded;
    List<const AdError&> rewardedShowFailed;
};

class AdClient {
public:
    virtual ~AdClient() = default;

    // May throw when the service cannot start.
    virtual void start(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() = 0;
    virtual void showInterstitial() = 0;
    virtual bool isRewardedVideoAvailable() = 0;
    virtual void showRewardedVideo() = 0;
    virtual void loadBanner(BannerPosition position) = 0;  // the service's standard size
    virtual void displayBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void validateIntegration() = 0;
    virtual void setAdaptersDebug(bool on) = 0;
    virtual void onApplicationPause(bool paused) = 0;

    AdNotifications& notifications() { return notifications_; }

protected:
    template <class... Args, class... A>
    static void notify(const std::vector<std::function<void(Args...)>>& list, A&&... args) {
        auto copy = list;  // a handler may subscribe more
        for (auto& handler : copy) handler(args...);
    }

private:
    AdNotifications notifications_;
};

}  // namespace engine
