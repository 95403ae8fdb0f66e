/*
 * Runs the Orvane adapter against the local HouseAds service, with a real AdsManager between them,
 * so loading, showing, closing and failing are followed from the service back to the entry's flags
 * and the player's gems. The fixture connects the service to the scene before adapters are made.
 * Tests then change the service's settings, start the manager, and let frames or seconds pass,
 * because the overlay and the reports back need game time. What the player would see is checked by
 * looking up the overlay and banner objects by path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "ads/ads_manager.h"
#include "ads/orvane_methods.h"
#include "data/persistent_data.h"
#include "flow/game_manager.h"
#include "platform/local/house_ads.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "support/test_scene.h"

namespace {

using namespace lovelines;
using testing_support::TestScene;

// Joins the scene, the ad service and the two components that a reward passes through. The service
// is a plain member, so tests can change its settings and read its handler lists directly.
struct OrvaneFixture {
    TestScene t;
    engine::HouseAds service;
    engine::Object& managers = t.scene.create("Managers");
    GameManager& gm = managers.add<GameManager>();
    PersistentData& data = managers.add<PersistentData>();

    OrvaneFixture() {
        managers.tag = "GameManager";
        gm.persistentData = &data;
        t.scene.ports().ads = &service;
        service.attach(t.scene);
    }
    // Makes a configured entry under managers but starts nothing. It joins the ad flow only when a
    // test passes it to start.
    OrvaneMethods* adapter(eAdsType type, eGameStates at) {
        auto& a = managers.addChild("Orvane").add<OrvaneMethods>();
        a.androidID = "test-key";
        a.configuration.adType = type;
        a.configuration.showThisAdAt = at;
        return &a;
    }
    // Settings such as the banner position are written before the tree joins the scene, since the
    // banner is placed as it loads. Two frames pass so that load results have come back by the
    // time a test reads adReady.
    void start(std::vector<BaseAdNetwork*> banners, std::vector<BaseAdNetwork*> full) {
        auto tree = engine::Object::create("AdsManager");
        auto& m = tree->add<AdsManager>();
        m.showDebugLogs = true;
        m.bannerAdPosition = eBannerAdPosition::TOP;
        m.androidBannerAds = std::move(banners);
        m.androidInterstitialAds = std::move(full);
        t.scene.adopt(std::move(tree));
        t.frames(2);
    }
    // Null when no overlay is open, so it may be followed only while an ad is showing.
    engine::Object* closeButton() { return t.scene.find("HouseAd/CloseAd"); }
};

// Follows one video from load to reward: ready after start, no close button at first, the button
// after the countdown, the gems on close, and the next video loaded by then.
TEST(Orvane, ARewardedVideoWatchedThroughTheOverlayGivesFourGemsOnClose) {
    OrvaneFixture f;
    engine::LogCapture log;
    auto* video = f.adapter(eAdsType::VIDEO, eGameStates::INCENTIVE);
    f.start({}, {video});
    EXPECT_TRUE(log.contains("HandleRewardBasedVideoLoaded event received."));
    EXPECT_TRUE(video->configuration.adReady);

    f.data.Total_Gems(15);
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
    f.t.frames(1);
    ASSERT_NE(f.t.scene.find("HouseAd"), nullptr);
    EXPECT_FALSE(f.closeButton()->activeSelf()) << "no way out before the countdown";
    // Just over the five seconds that the countdown lasts, so the close button has appeared.
    f.t.run(5.2);
    ASSERT_TRUE(f.closeButton()->activeSelf());
    EXPECT_EQ(f.data.Total_Gems(), 15) << "the reward comes with the close, not before";
    f.closeButton()->get<engine::Button>()->click();
    // Closing takes effect over the following frames: the reward is paid, the overlay leaves the
    // scene and a new video reports itself ready.
    f.t.frames(2);
    EXPECT_EQ(f.data.Total_Gems(), 19);
    EXPECT_EQ(f.t.scene.find("HouseAd"), nullptr);
    EXPECT_TRUE(video->configuration.adReady) << "a new video loaded and reported ready";
}

TEST(Orvane, TheOverlaysAndTheBannerSayTheWordsTheGameGivesWhenEachShows) {
    OrvaneFixture f;
    std::string language = "French";
    // The service keeps the function rather than its result and asks again at each show. The
    // language is captured by reference, so changing the variable later changes the words.
    f.service.wordsFrom([&language] {
        engine::HouseAds::Words w;
        w.rewardedTitle = language + " title";
        w.rewardIn = "{n} s " + language;
        w.rewardEarned = language + " earned";
        w.banner = language + " banner";
        return w;
    });
    auto* video = f.adapter(eAdsType::VIDEO, eGameStates::INCENTIVE);
    auto* banner = f.adapter(eAdsType::BANNER, eGameStates::GAMEPLAY);
    f.start({banner}, {video});
    // A missing object or one without a text gives "(none)", so a wrong path fails as a readable
    // comparison instead of following a null pointer.
    auto shown = [&f](const char* path) {
        engine::Object* o = f.t.scene.find(path);
        return o && o->get<engine::Text>() ? o->get<engine::Text>()->text : std::string("(none)");
    };
    language = "Italian";  // picked after the banner loaded: it speaks the new one when shown
    AdsManager::ShowBannerAd();
    f.t.frames(1);
    EXPECT_EQ(shown("HouseBanner/Text"), "Italian banner");

    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
    f.t.run(1.5);
    EXPECT_EQ(shown("HouseAd/Card/Title"), "Italian title");
    // After 1.5 of 5 seconds, 3.5 remain, shown rounded up as 4. The {n} in the words is where the
    // number goes.
    EXPECT_EQ(shown("HouseAd/Card/Countdown"), "4 s Italian");
    f.t.run(4);
    EXPECT_EQ(shown("HouseAd/Card/Countdown"), "Italian earned");
}

// All three ad types start with a service that throws. Each must log its own crash line and still
// end up with exactly one handler, so neither a lost nor a doubled subscription passes.
TEST(Orvane, AStartThatThrowsIsCaughtAndTheSubscriptionsStillHappen) {
    OrvaneFixture f;
    engine::LogCapture log;
    f.service.settings().startFails = true;
    auto* video = f.adapter(eAdsType::VIDEO, eGameStates::INCENTIVE);
    auto* inter = f.adapter(eAdsType::INTERSTITIAL, eGameStates::MAINMENU);
    auto* banner = f.adapter(eAdsType::BANNER, eGameStates::GAMEPLAY);
    f.start({banner}, {video, inter});
    EXPECT_TRUE(log.contains("Orvane Init Rewarded Crash"));
    EXPECT_TRUE(log.contains("Orvane Init Interstitial Crash"));
    EXPECT_TRUE(log.contains("Orvane Init Banner Crash"));
    EXPECT_EQ(f.service.notifications().rewardedClosed.size(), 1u);
    EXPECT_EQ(f.service.notifications().interstitialClosed.size(), 1u);
    EXPECT_EQ(f.service.notifications().bannerLoadFailed.size(), 1u);
}

TEST(Orvane, BannerLoadsHiddenAtItsPositionAndAFailureIsReported) {
    OrvaneFixture f;
    engine::LogCapture log;
    f.service.settings().bannerFails = true;
    auto* banner = f.adapter(eAdsType::BANNER, eGameStates::GAMEPLAY);
    f.start({banner}, {});
    // The strip is in the scene although its load failed, so its position and hidden state can
    // still be checked.
    engine::Object* strip = f.t.scene.find("HouseBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->activeSelf()) << "hidden until the manager shows it";
    EXPECT_FLOAT_EQ(strip->rect.anchorMin.y, 1) << "bannerAdPosition TOP";
    EXPECT_TRUE(log.contains("Orvane >> Banner Failed to load: No fill"));
    EXPECT_TRUE(banner->configuration.adFailedToLoad);
}

// One service serves both entries, so a failure reaches every subscribed entry; each report
// used to set the second entry up again, doubling the handlers every frame.
TEST(Orvane, TwoBannerEntriesThatFailAreEachHandledOnceAndTheFailoverEnds) {
    OrvaneFixture f;
    f.service.settings().bannerFails = true;
    std::vector<BaseAdNetwork*> banners;
    // With priorities 1 and 2 the first entry is set up at once, and its failure causes the second
    // to be set up. That one fails as well, which leaves no further entry to turn to.
    for (int priority : {1, 2}) {
        banners.push_back(f.adapter(eAdsType::BANNER, eGameStates::GAMEPLAY));
        banners.back()->configuration.adPriority = priority;
    }
    engine::LogCapture log;
    f.start(banners, {});
    f.t.frames(3);  // time for both failures to come in
    for (BaseAdNetwork* banner : banners) EXPECT_TRUE(banner->configuration.adFailedToLoad);
    EXPECT_EQ(f.service.notifications().bannerLoadFailed.size(), 2u) << "one handler per entry";
    EXPECT_EQ(f.service.startCount(), 2) << "each entry set up once";
    std::vector<std::string> lines = log.lines();
    // The second failure reaches both handlers, yet the count has to stay at two: an entry already
    // marked as failed must not be reported again.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("BannerAdFailed of") != std::string::npos;
                            }),
              2);
}

// Readiness goes from true to false on show and back to true once the closed ad has been replaced
// by a fresh one. The 3.2 seconds let the interstitial's close button appear, sooner than a
// rewarded video's.
TEST(Orvane, AClosedInterstitialLoadsTheNextAndHideOnlyLogsForFullScreenAds) {
    OrvaneFixture f;
    engine::LogCapture log;
    auto* inter = f.adapter(eAdsType::INTERSTITIAL, eGameStates::MAINMENU);
    f.start({}, {inter});
    EXPECT_TRUE(inter->configuration.adReady);
    AdsManager::ShowGameStateAd(eGameStates::MAINMENU);
    EXPECT_FALSE(inter->configuration.adReady);
    f.t.run(3.2);
    f.closeButton()->get<engine::Button>()->click();
    f.t.frames(2);
    EXPECT_TRUE(inter->configuration.adReady);
    // Called on the adapter directly, since for a full-screen ad the log line is the whole effect
    // to look for.
    inter->HideAd();
    EXPECT_TRUE(log.contains("AdsManagerX >> Orvane >> HideAd Interstitial"));
}

// No manager is started, so the pause has to reach the service without one.
TEST(Orvane, ThePauseStateReachesTheService) {
    OrvaneFixture f;
    f.adapter(eAdsType::VIDEO, eGameStates::INCENTIVE);
    f.t.scene.appPause(true);
    EXPECT_TRUE(f.service.paused());
    f.t.scene.appPause(false);
    EXPECT_FALSE(f.service.paused());
}

}  // namespace
