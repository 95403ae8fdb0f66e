/*
 * Keeps one manager alive across scenes and routes ad requests to adapters through state held in
 * the running game's registry. onCreate claims the single instance, then onStart sorts that
 * instance's configured adapters into the shared lists and starts them. Adapters report back
 * through SetInterstitialAdReady and SetBannerAdFailed, which change the flags on their entries;
 * ShowGameStateAd picks by those flags, and a banner failure starts the next banner. A finished
 * video comes back through RewardUser, which adds gems and calls the receiver registered for the
 * current mode.
 */
#include "ads/ads_manager.h"

#include <algorithm>
#include <map>

#include "data/persistent_data.h"
#include "flow/game_manager.h"
#include "flow/single_instance.h"
#include "platform/log.h"

namespace lovelines {
namespace {
// The screen is held by a handle, so a registration can outlive its screen; RewardUser checks the
// handle before it calls receive.
struct Receiver {
    engine::Ref<engine::Component> screen;
    std::function<void()> receive;
};
// The screens that take a reward, by reward mode, kept in the game's registry.
struct RewardReceivers {
    std::map<int32_t, Receiver> byMode;
};

std::string describe(BaseAdNetwork& entry) {
    return GetAdNetworkName(entry.GetAdNetworkInfo()) + " " +
           GetAdTypeName(entry.configuration.adType);
}

// Returns the first live banner of the network in priority order, or null when there is none;
// callers must check.
BaseAdNetwork* firstBannerOf(eAdsNetwork network) {
    for (auto& ref : AdsManager::shared().bannerAds)
        if (BaseAdNetwork* entry = ref.get(); entry && entry->GetAdNetworkInfo() == network)
            return entry;
    return nullptr;
}
}  // namespace

AdsManager::Shared& AdsManager::shared() {
    return engine::Registry::running().get<AdsManager::Shared>();
}

void AdsManager::LogDebug(const std::string& message) {
    if (shared().isdebugEnabled) engine::log("AdsManagerX >> " + message);
}

void AdsManager::onCreate() {
    Shared& s = shared();
    s.isdebugEnabled = showDebugLogs;
    // The first manager created becomes the instance, and its topmost parent is what is kept
    // alive, so the whole tree above it stays. A later manager finds the instance taken and has
    // its own object destroyed.
    if (!s.instance) {
        s.instance = this;
        engine::Object* root = &object();
        while (root->parent()) root = root->parent();
        scene()->keepAlive(*root);
    } else if (s.instance.get() != this) {
        scene()->destroy(object());
    }
}

void AdsManager::onStart() {
    Shared& s = shared();
    // A duplicate that still gets a start must not replace the lists of the real instance.
    if (s.instance.get() != this) return;
    // Only the lists of the system the game runs on; the desktop takes the Android pair.
    auto* banners = &androidBannerAds;
    auto* fullScreen = &androidInterstitialAds;
    if (scene()->application().system() == engine::SystemKind::IOS) {
        banners = &iOSBannerAds;
        fullScreen = &iOSInterstitialAds;
    }
    // Lower numbers come first. The sort is stable, so equal priorities keep their configured
    // order: priorities 2, 1, 1 end up as second, third, first.
    auto byPriority = [](BaseAdNetwork* a, BaseAdNetwork* b) {
        return a->configuration.adPriority < b->configuration.adPriority;
    };
    std::vector<BaseAdNetwork*> sortedBanners = *banners, sortedFull = *fullScreen;
    // Empty slots go before sorting, because the comparison dereferences both entries.
    std::erase(sortedBanners, nullptr);
    std::erase(sortedFull, nullptr);
    std::stable_sort(sortedBanners.begin(), sortedBanners.end(), byPriority);
    std::stable_sort(sortedFull.begin(), sortedFull.end(), byPriority);
    // The shared lists and the banner position are filled before any InitNetwork call: adapters
    // read the position while starting, and a report they send meanwhile is looked up in these
    // lists.
    s.bannerAds.assign(sortedBanners.begin(), sortedBanners.end());
    s.interstitialAds.assign(sortedFull.begin(), sortedFull.end());
    s.bannerAdGravity = bannerAdPosition;
    s.isdebugEnabled = showDebugLogs;

    LogDebug("Initializing Ads!");
    // Only the first banner is started; the later ones wait until SetBannerAdFailed reaches them.
    // The full-screen adapters below are all started at once.
    if (!sortedBanners.empty()) {
        sortedBanners.front()->InitNetwork();
        s.activeBannerAd = sortedBanners.front()->GetAdNetworkInfo();
    }
    for (BaseAdNetwork* entry : sortedFull) {
        LogDebug("Initializing Interstitial Ads of " + GetAdNetworkName(entry->GetAdNetworkInfo()));
        entry->InitNetwork();
    }
}

void AdsManager::ShowGameStateAd(eGameStates placement) {
    Shared& s = shared();
    std::string member = GetGameStateMemberName(placement);
    LogDebug("ShowGameStateAd called for State = " + member);
    s.gameState = placement;
    LogDebug("ShowInterstitialAd called for State = " + member);
    // The list is in priority order, so the first entry that matches the placement and is ready
    // wins, and at most one ad is shown per call.
    for (auto& ref : s.interstitialAds) {
        BaseAdNetwork* entry = ref.get();
        if (!entry || entry->configuration.showThisAdAt != placement ||
            !entry->configuration.adReady)
            continue;
        entry->ShowAd();
        LogDebug("ShowInterstitialAd " + describe(*entry) +
                 " showing for State = " + GetGameStateName(placement));
        // Showing uses up the readiness; the entry is passed over until its adapter reports ready
        // again through SetInterstitialAdReady.
        entry->configuration.adReady = false;
        return;
    }
    LogDebug("ShowInterstitialAd Ad not ready for State = " + member);
}

void AdsManager::SetInterstitialAdReady(eGameStates placement, eAdsNetwork network) {
    for (auto& ref : shared().interstitialAds) {
        BaseAdNetwork* entry = ref.get();
        if (!entry || entry->configuration.showThisAdAt != placement ||
            entry->GetAdNetworkInfo() != network)
            continue;
        LogDebug("InterstitialAdReady of " + describe(*entry) +
                 " for State = " + GetGameStateName(entry->configuration.showThisAdAt));
        // Only the first entry matching both placement and network is marked, even if it was ready
        // already.
        entry->configuration.adReady = true;
        return;
    }
}

void AdsManager::SetBannerAdFailed(eGameStates placement, eAdsNetwork network) {
    Shared& s = shared();
    // An entry whose failure is on record is passed over: two entries of one network would
    // otherwise both resolve to the first, and each report would set the second up again.
    for (size_t k = 0; k < s.bannerAds.size(); ++k) {
        BaseAdNetwork* entry = s.bannerAds[k].get();
        if (!entry || entry->configuration.showThisAdAt != placement ||
            entry->GetAdNetworkInfo() != network || entry->configuration.adFailedToLoad)
            continue;
        LogDebug("BannerAdFailed of " + describe(*entry) +
                 " for State = " + GetGameStateName(entry->configuration.showThisAdAt));
        entry->configuration.adFailedToLoad = true;
        // Failover goes one step down the list: when entry 0 fails, entry 1 is started and its
        // network becomes the active one. When the last entry fails nothing is started and
        // activeBannerAd keeps its value.
        if (k + 1 < s.bannerAds.size()) {
            if (BaseAdNetwork* next = s.bannerAds[k + 1].get()) {
                next->InitNetwork();
                s.activeBannerAd = next->GetAdNetworkInfo();
            }
        }
        return;
    }
}

void AdsManager::ShowBannerAd() {
    Shared& s = shared();
    LogDebug("ShowBannerAd called for Ad Network = " + GetAdNetworkName(s.activeBannerAd));
    // Hiding comes first and works on the same active network, so the adapter gets a hide and then
    // a show.
    HideBannerAd();
    if (BaseAdNetwork* entry = firstBannerOf(s.activeBannerAd)) {
        entry->ShowAd();
        LogDebug("ShowBannerAd Showing" + describe(*entry));
    }
}

void AdsManager::HideBannerAd() {
    Shared& s = shared();
    LogDebug("HideBannerAd called for Ad Network = " + GetAdNetworkName(s.activeBannerAd));
    if (BaseAdNetwork* entry = firstBannerOf(s.activeBannerAd)) {
        entry->HideAd();
        LogDebug("HideBannerAd hidding" + describe(*entry));
    }
}

// There is one receiver per mode, so registering again under a mode replaces the earlier screen
// and callback.
void AdsManager::registerRewardReceiver(int32_t mode, engine::Component& screen,
                                        std::function<void()> receive) {
    screen.scene()->registry().get<RewardReceivers>().byMode[mode] =
        Receiver{engine::Ref<engine::Component>(screen), std::move(receive)};
}

void AdsManager::RewardUser() {
    // The gems are added before any check, so the early returns below skip only the callback to a
    // screen, not the reward.
    made<GameManager>().data().AddGems(4);
    int32_t mode = GameManager::currMode();
    if (mode != GameManager::MODE_MAINMENU && mode != GameManager::MODE_2XGEMS) return;
    // The screen that asked may be gone by now (the player left it while the video played);
    // the gems are given all the same.
    auto& table = scene()->registry().get<RewardReceivers>().byMode;
    // Uses find and not the index operator, which would insert an empty receiver for a mode nobody
    // registered.
    auto it = table.find(mode);
    engine::Component* screen = it == table.end() ? nullptr : it->second.screen.get();
    if (!screen || !screen->isActiveAndEnabled()) {
        engine::log(
            "AdsManager: the screen that asked for the video is not showing; "
            "the gems were added without it");
        return;
    }
    // Calls a copy, so the function stays valid if the callback registers a new receiver for the
    // same mode and overwrites the stored one.
    auto receive = it->second.receive;
    receive();
}

}  // namespace lovelines
