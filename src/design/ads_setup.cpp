#include "design/ads_setup.h"

#include "ads/ads_manager.h"
#include "ads/orvane_methods.h"
#include "design/settings.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace lovelines::design {
namespace {

OrvaneMethods& adapter(engine::Object& manager, const char* name, eGameStates placement,
                       eAdsType type, const AdKeys& keys) {
    auto& entry = manager.addChild(name).add<OrvaneMethods>();
    entry.configuration.showThisAdAt = placement;
    entry.configuration.adNetworkType = eAdsNetworkType::MONETIZATION;
    entry.configuration.adType = type;
    entry.configuration.adPriority = 1;
    entry.androidID = keys.android;
    entry.iOSID = keys.iOS;
    entry.WP8ID = keys.WP8;
    return entry;
}

// The developer panel of the ad manager's own checks: buttons off the canvas that the headless
// runner clicks by name, to show the ads no screen asks for (the main menu's interstitial).
// Off the canvas, no tap of the player's can reach them.
void buildTestPanel(engine::Scene& scene) {
    engine::Object& panel = scene.create("TestAds");
    panel.rect.size = {1, 1};
    panel.setAnchoredPosition({-4000, -4000});
    auto add = [&panel](const char* name, const char* operation, const char* argument,
                        std::function<void()> call) {
        engine::Object& b = panel.addChild(name);
        b.rect.size = {1, 1};
        b.add<engine::Button>().bind(operation, std::move(call), argument);
    };
    add("testShowBanner", "ShowBannerAd", "", [] { AdsManager::ShowBannerAd(); });
    add("testHideBanner", "HideBannerAd", "", [] { AdsManager::HideBannerAd(); });
    add("testMainMenuAd", "ShowGameStateAd", "MAINMENU",
        [] { AdsManager::ShowGameStateAd(eGameStates::MAINMENU); });
    add("testIncentiveAd", "ShowGameStateAd", "INCENTIVE",
        [] { AdsManager::ShowGameStateAd(eGameStates::INCENTIVE); });
    scene.keepAlive(panel);

    // Its companion panel only says which button was pressed.
    engine::Object& testing = scene.create("AdTesting");
    testing.rect.size = {1, 1};
    testing.setAnchoredPosition({-4000, -4100});
    auto say = [&testing](const char* name, const char* operation, std::string line) {
        engine::Object& b = testing.addChild(name);
        b.rect.size = {1, 1};
        b.add<engine::Button>().bind(operation, [line] { engine::log(line); });
    };
    say("playButton", "PlayButtonClicked", "Play Button Clicked");
    say("incentiveButton", "IncentiveButtonClicked", "Incentive Button Clicked");
    scene.keepAlive(testing);
}

}  // namespace

void buildAds(engine::Scene& scene) {
    auto object = engine::Object::create("AdsManager");
    auto& manager = object->add<AdsManager>();
    manager.showDebugLogs = true;
    // Clear of the story's bar at the top; screens keep their foot free for it.
    manager.bannerAdPosition = eBannerAdPosition::BOTTOM;

    AdKeys keys = adKeys();
    BaseAdNetwork* banner =
        &adapter(*object, "OrvaneBanner", eGameStates::GAMEPLAY, eAdsType::BANNER, keys);
    BaseAdNetwork* interstitial = &adapter(*object, "OrvaneInterstitial", eGameStates::MAINMENU,
                                           eAdsType::INTERSTITIAL, keys);
    BaseAdNetwork* rewarded =
        &adapter(*object, "OrvaneRewardedVideo", eGameStates::INCENTIVE, eAdsType::VIDEO, keys);
    for (auto* lists : {&manager.androidBannerAds, &manager.iOSBannerAds, &manager.WP8BannerAds})
        lists->push_back(banner);
    for (auto* lists : {&manager.androidInterstitialAds, &manager.iOSInterstitialAds,
                        &manager.WP8InterstitialAds})
        *lists = {interstitial, rewarded};
    scene.adopt(std::move(object));

    if (adTestPanelWanted()) buildTestPanel(scene);
}

}  // namespace lovelines::design
