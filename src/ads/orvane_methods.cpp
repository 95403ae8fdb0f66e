/*
 * Connects one configured ad entry to the scene's ad service. InitNetwork picks the application id
 * for the system, starts the service for the entry's ad type, subscribes to that type's
 * notifications and, for interstitials and banners, begins a load. Notifications then flow back
 * through the event methods into AdsManager, which marks entries ready, moves on from a failed
 * banner or pays the reward. AdsManager in turn calls ShowAd and HideAd, which pass the request on
 * according to the same ad type.
 */
#include "ads/orvane_methods.h"

#include "ads/ads_manager.h"
#include "platform/ads/ad_client.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace lovelines {
namespace {
// Null when there is no scene or the game has no ad service. It is looked up afresh on each use,
// so callers test the result.
engine::AdClient* client(engine::Scene* game) { return game ? game->ports().ads : nullptr; }
std::string tagged(const char* message) { return std::string(OrvaneMethods::AD_TAG) + message; }
}  // namespace

void OrvaneMethods::InitNetwork() {
    engine::SystemKind system =
        scene() ? scene()->application().system() : engine::SystemKind::Other;
    // Every system other than iOS takes the Android id, including the case where there is no
    // scene.
    id = system == engine::SystemKind::IOS ? iOSID : androidID;
    engine::AdClient* service = client(scene());
    // Returning here also protects the subscribe methods, which use the service without a null
    // check.
    if (!service) {
        engine::log(tagged("no ad service; ads are off"));
        return;
    }
    switch (configuration.adType) {
        case eAdsType::VIDEO:
            AdsManager::LogDebug(tagged("InitNetwork Video"));
            // An exception from the service is logged and goes no further, so the game keeps
            // running; the subscription below is still made.
            try {
                service->start(id, {engine::AdUnit::RewardedVideo});
            } catch (...) {
                engine::log("Orvane Init Rewarded Crash");
            }
            subscribeRewarded();
            break;
        case eAdsType::INTERSTITIAL:
            AdsManager::LogDebug(tagged("InitNetwork Interstitial"));
            try {
                service->start(id, {engine::AdUnit::Interstitial});
                service->loadInterstitial();
            } catch (...) {
                engine::log("Orvane Init Interstitial Crash");
            }
            subscribeInterstitial();
            break;
        case eAdsType::BANNER:
            AdsManager::LogDebug(tagged("InitNetwork Banner"));
            try {
                service->start(id, {engine::AdUnit::Banner});
            } catch (...) {
                engine::log("Orvane Init Banner Crash");
            }
            subscribeBanner();
            // Set before the load is requested and after subscribing, so a failure reported during
            // the call itself is still taken as this entry's own.
            bannerLoadOutstanding_ = true;
            service->loadBanner(AdsManager::shared().bannerAdGravity == eBannerAdPosition::BOTTOM
                                    ? engine::BannerPosition::Bottom
                                    : engine::BannerPosition::Top);
            // Loading and showing are kept apart: the banner is hidden straight after the load
            // request, and ShowAd displays it later.
            service->hideBanner();
            break;
    }
    service->validateIntegration();
    service->setAdaptersDebug(true);
}

// Handlers hold a handle to this adapter: a notification after it is gone does nothing.
#define LOVELINES_HANDLER(call)                                 \
    [self = engine::Ref<OrvaneMethods>(this)](auto&&... args) { \
        if (OrvaneMethods* a = self.get()) a->call;             \
        (void)sizeof...(args);                                  \
    }

// Must run only when the service exists, which InitNetwork has checked. Each call appends handlers
// to the service's lists, so subscribing twice would run every handler twice.
void OrvaneMethods::subscribeRewarded() {
    auto& n = client(scene())->notifications();
    n.rewardedOpened.push_back(LOVELINES_HANDLER(RewardedVideoAdOpenedEvent()));
    // Closing the video is the event that leads to the reward, through RewardUser; the started,
    // ended and rewarded handlers are empty.
    n.rewardedClosed.push_back(LOVELINES_HANDLER(RewardedVideoAdClosedEvent()));
    // Written out because the macro's handlers drop their arguments, and this one has to pass the
    // flag on.
    n.rewardedAvailabilityChanged.push_back(
        [self = engine::Ref<OrvaneMethods>(this)](bool available) {
            if (OrvaneMethods* a = self.get()) a->RewardedVideoAvailabilityChangedEvent(available);
        });
    n.rewardedStarted.push_back(LOVELINES_HANDLER(RewardedVideoAdStartedEvent()));
    n.rewardedEnded.push_back(LOVELINES_HANDLER(RewardedVideoAdEndedEvent()));
    n.rewardedRewarded.push_back(LOVELINES_HANDLER(RewardedVideoAdRewardedEvent()));
    n.rewardedShowFailed.push_back(LOVELINES_HANDLER(RewardedVideoAdShowFailedEvent()));
}

// Only ready and closed have an effect here: ready marks the entry in AdsManager, and closed asks
// for the next ad. The other handlers are empty.
void OrvaneMethods::subscribeInterstitial() {
    auto& n = client(scene())->notifications();
    n.interstitialReady.push_back(LOVELINES_HANDLER(InterstitialAdReadyEvent()));
    n.interstitialLoadFailed.push_back(LOVELINES_HANDLER(InterstitialAdLoadFailedEvent()));
    n.interstitialShowSucceeded.push_back(LOVELINES_HANDLER(InterstitialAdShowSucceededEvent()));
    n.interstitialShowFailed.push_back(LOVELINES_HANDLER(InterstitialAdShowFailedEvent()));
    n.interstitialClicked.push_back(LOVELINES_HANDLER(InterstitialAdClickedEvent()));
    n.interstitialOpened.push_back(LOVELINES_HANDLER(InterstitialAdOpenedEvent()));
    n.interstitialClosed.push_back(LOVELINES_HANDLER(InterstitialAdClosedEvent()));
}

void OrvaneMethods::subscribeBanner() {
    auto& n = client(scene())->notifications();
    n.bannerLoaded.push_back(LOVELINES_HANDLER(BannerAdLoadedEvent()));
    // Written out to hand over the error's description, which the macro form would discard.
    n.bannerLoadFailed.push_back(
        [self = engine::Ref<OrvaneMethods>(this)](const engine::AdError& error) {
            if (OrvaneMethods* a = self.get()) a->BannerAdLoadFailedEvent(error.description);
        });
    n.bannerClicked.push_back(LOVELINES_HANDLER(BannerAdClickedEvent()));
    n.bannerScreenPresented.push_back(LOVELINES_HANDLER(BannerAdScreenPresentedEvent()));
    n.bannerScreenDismissed.push_back(LOVELINES_HANDLER(BannerAdScreenDismissedEvent()));
    n.bannerLeftApplication.push_back(LOVELINES_HANDLER(BannerAdLeftApplicationEvent()));
}

#undef LOVELINES_HANDLER

void OrvaneMethods::ShowAd() {
    engine::AdClient* service = client(scene());
    switch (configuration.adType) {
        case eAdsType::VIDEO:
            AdsManager::LogDebug(tagged("ShowAd Video"));
            // The service is asked again at the moment of showing, since AdsManager's ready flag
            // records only an earlier report. If the video is no longer available, nothing is
            // shown.
            if (service && service->isRewardedVideoAvailable()) service->showRewardedVideo();
            break;
        case eAdsType::INTERSTITIAL:
            AdsManager::LogDebug(tagged("ShowAd Interstitial"));
            if (service && service->isInterstitialReady()) service->showInterstitial();
            break;
        case eAdsType::BANNER:
            AdsManager::LogDebug(tagged("ShowAd Banner"));
            if (service) service->displayBanner();
            break;
    }
}

void OrvaneMethods::HideAd() {
    switch (configuration.adType) {
        case eAdsType::BANNER:
            AdsManager::LogDebug(tagged("HideAd Banner"));
            if (engine::AdClient* service = client(scene())) service->hideBanner();
            break;
        // Full-screen ads have no hide request to the service; these two cases only write a log
        // line.
        case eAdsType::INTERSTITIAL:
            AdsManager::LogDebug(tagged("HideAd Interstitial"));
            break;
        case eAdsType::VIDEO:
            AdsManager::LogDebug(tagged("HideAd Video"));
            break;
    }
}

void OrvaneMethods::RewardUser() {
    // Does nothing when no manager is alive, so a video closed at that point adds no gems.
    if (AdsManager* manager = AdsManager::Instance()) manager->RewardUser();
}

// The service tells every banner entry of a failure; only the entry whose load it was reports it,
// once.
void OrvaneMethods::BannerAdLoadFailedEvent(const std::string& description) {
    if (!bannerLoadOutstanding_) return;
    // Cleared before the report, because SetBannerAdFailed may start the next banner at once. If
    // that load fails too, the service notifies this entry again, and the cleared flag makes it
    // return instead of reporting a second failure.
    bannerLoadOutstanding_ = false;
    AdsManager::LogDebug(tagged("Banner Failed to load: ") + description);
    AdsManager::SetBannerAdFailed(configuration.showThisAdAt, eAdsNetwork::ORVANE);
}

void OrvaneMethods::InterstitialAdReadyEvent() {
    AdsManager::LogDebug(tagged("InterstitialAdLoaded event received."));
    // The entry is found by placement and network, not by object, so this placement must match the
    // one in the manager's list.
    AdsManager::SetInterstitialAdReady(configuration.showThisAdAt, eAdsNetwork::ORVANE);
}

void OrvaneMethods::InterstitialAdClosedEvent() {
    // Loads the next ad once the shown one is closed. The entry becomes showable again only when
    // InterstitialAdReadyEvent follows.
    if (engine::AdClient* service = client(scene())) service->loadInterstitial();
}

void OrvaneMethods::RewardedVideoAvailabilityChangedEvent(bool) {
    engine::log("HandleRewardBasedVideoLoaded event received.");
    // Video entries share the manager's full-screen list with interstitials, so they are marked
    // ready through the same call.
    AdsManager::SetInterstitialAdReady(configuration.showThisAdAt, eAdsNetwork::ORVANE);
}

// Forwards both pausing and resuming, whatever the entry's ad type.
void OrvaneMethods::onAppPause(bool paused) {
    if (engine::AdClient* service = client(scene())) service->onApplicationPause(paused);
}

}  // namespace lovelines
