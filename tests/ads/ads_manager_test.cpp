/*
 * Checks AdsManager from the outside: each test builds a scene with a GameManager and
 * PersistentData, adds fake network adapters, starts a manager over them and then drives it
 * through its static calls. The fakes write what they are asked into one shared journal, so the
 * order across adapters can be compared, while a log capture shows the choices that reach no
 * adapter. Entries have to be made before the manager starts, because it receives its lists at
 * that point. Readiness and failure are reported by the tests themselves, as no real network runs
 * here.
 */
#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "data/persistent_data.h"
#include "flow/game_manager.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "support/test_scene.h"

namespace {

using namespace lovelines;
using testing_support::TestScene;

// An adapter of any network that remembers what the manager asked of it.
struct FakeAdapter : BaseAdNetwork {
    // In each initialiser the name outside the brackets is the member and the one inside is the
    // parameter. The journal is kept by reference, so all adapters of a fixture add to the same
    // list in call order.
    FakeAdapter(std::string name, eAdsNetwork network, std::vector<std::string>& journal)
        : name(std::move(name)), network(network), journal(journal) {}
    std::string name;
    eAdsNetwork network;
    std::vector<std::string>& journal;
    void InitNetwork() override { journal.push_back("init " + name); }
    void ShowAd() override { journal.push_back("show " + name); }
    void HideAd() override { journal.push_back("hide " + name); }
    eAdsNetwork GetAdNetworkInfo() override { return network; }
};

// Members are built in the order they are declared: the scene has to exist before managers is
// created in it, and managers before its components are added.
struct AdsFixture {
    TestScene t;
    std::vector<std::string> journal;
    engine::Object& managers = t.scene.create("Managers");
    GameManager& gm = managers.add<GameManager>();
    PersistentData& data = managers.add<PersistentData>();
    AdsManager* ads = nullptr;

    AdsFixture() {
        gm.persistentData = &data;
        managers.tag = "GameManager";
    }
    // Puts an adapter on its own child of managers and returns a pointer that the scene's object
    // tree owns. The configuration is filled in here, before start hands the entry to a manager.
    FakeAdapter* entry(const std::string& name, eAdsNetwork network, eAdsType type, eGameStates at,
                       int priority) {
        auto& a = managers.addChild(name).add<FakeAdapter>(name, network, journal);
        a.configuration.adType = type;
        a.configuration.showThisAdAt = at;
        a.configuration.adPriority = priority;
        return &a;
    }
    // The manager is built and given its lists outside the scene and adopted only afterwards, so
    // it is complete when the scene first runs it. The single frame lets it set its entries up,
    // which is why tests find "init" lines in the journal straight after this call.
    void start(std::vector<FakeAdapter*> banners, std::vector<FakeAdapter*> fullScreen,
               bool debug = true) {
        auto tree = engine::Object::create("AdsManager");
        auto& m = tree->add<AdsManager>();
        m.showDebugLogs = debug;
        m.androidBannerAds.assign(banners.begin(), banners.end());
        m.androidInterstitialAds.assign(fullScreen.begin(), fullScreen.end());
        ads = &m;
        t.scene.adopt(std::move(tree));
        t.frames(1);
    }
};

// Handed over as a, b, c with priorities 5, 1, 5, the entries come out as b, a, c: the lower
// number goes first, and a stays ahead of c because it was listed earlier.
TEST(AdsManager, FullScreenEntriesAreTriedByPriorityKeepingTiesInOrder) {
    AdsFixture f;
    auto* a = f.entry("a", eAdsNetwork::ORVANE, eAdsType::VIDEO, eGameStates::INCENTIVE, 5);
    auto* b = f.entry("b", eAdsNetwork::ADMOB, eAdsType::VIDEO, eGameStates::INCENTIVE, 1);
    auto* c = f.entry("c", eAdsNetwork::FACEBOOK, eAdsType::VIDEO, eGameStates::INCENTIVE, 5);
    f.start({}, {a, b, c});
    EXPECT_EQ(f.journal, (std::vector<std::string>{"init b", "init a", "init c"}));
    for (auto* e : {a, b, c}) e->configuration.adReady = true;
    f.journal.clear();
    // Showing an entry uses up its readiness, so each of the three requests falls through to the
    // next one still ready: b, then a, then c.
    for (int i = 0; i < 3; ++i) AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"show b", "show a", "show c"}));
}

TEST(AdsManager, NotReadyAndTwoRequestsInARow) {
    AdsFixture f;
    engine::LogCapture log;
    auto* menu =
        f.entry("menu", eAdsNetwork::ORVANE, eAdsType::INTERSTITIAL, eGameStates::MAINMENU, 1);
    auto* video = f.entry("video", eAdsNetwork::ORVANE, eAdsType::VIDEO, eGameStates::INCENTIVE, 2);
    f.start({}, {menu, video});
    // Both entries belong to the same network, so this readies only the menu entry. The INCENTIVE
    // request that follows must still find nothing, which shows that the state is matched as well
    // as the network.
    AdsManager::SetInterstitialAdReady(eGameStates::MAINMENU, eAdsNetwork::ORVANE);
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
    EXPECT_TRUE(
        log.contains("AdsManagerX >> ShowInterstitialAd Ad not ready for State = INCENTIVE"));

    AdsManager::SetInterstitialAdReady(eGameStates::INCENTIVE, eAdsNetwork::ORVANE);
    EXPECT_TRUE(log.contains("InterstitialAdReady of Orvane Video Ad for State = Incentive"));
    // Without this, the "not ready" line from the first request would satisfy the last check, and
    // the second of the two requests in a row would go untested.
    log.clear();
    f.journal.clear();
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
    EXPECT_EQ(f.journal, std::vector<std::string>{"show video"});
    EXPECT_TRUE(log.contains("ShowInterstitialAd Orvane Video Ad showing for State = Incentive"));
    EXPECT_TRUE(log.contains("Ad not ready for State = INCENTIVE"));
}

TEST(AdsManager, ABannerThatFailsHandsOverToTheNextNetwork) {
    AdsFixture f;
    auto* a = f.entry("A", eAdsNetwork::ADMOB, eAdsType::BANNER, eGameStates::GAMEPLAY, 1);
    auto* b = f.entry("B", eAdsNetwork::ORVANE, eAdsType::BANNER, eGameStates::GAMEPLAY, 2);
    // B is listed first but has priority 2, so A is the banner that gets set up. B is left alone
    // until A reports a failure, as the journal shows.
    f.start({b, a}, {});
    EXPECT_EQ(f.journal, std::vector<std::string>{"init A"});
    EXPECT_EQ(AdsManager::shared().activeBannerAd, eAdsNetwork::ADMOB);
    AdsManager::SetBannerAdFailed(eGameStates::GAMEPLAY, eAdsNetwork::ADMOB);
    EXPECT_TRUE(a->configuration.adFailedToLoad);
    EXPECT_EQ(AdsManager::shared().activeBannerAd, eAdsNetwork::ORVANE);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"init A", "init B"}));
    f.journal.clear();
    AdsManager::ShowBannerAd();
    // Showing a banner hides the active one first, so even a single call leaves two lines in the
    // journal.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"hide B", "show B"}));
    // The last entry failing changes only its flag.
    AdsManager::SetBannerAdFailed(eGameStates::GAMEPLAY, eAdsNetwork::ORVANE);
    EXPECT_EQ(AdsManager::shared().activeBannerAd, eAdsNetwork::ORVANE);
}

// The first half runs in a block of its own so that its manager and log capture are gone before
// the second fixture starts. With no banner entries the calls still log, under the network name
// Dummy, but nothing is shown.
TEST(AdsManager, EmptyBannerListOnlyLogsDummyAndDebugOffLogsNothing) {
    {
        AdsFixture f;
        engine::LogCapture log;
        f.start({}, {});
        AdsManager::ShowBannerAd();
        EXPECT_TRUE(log.contains("ShowBannerAd called for Ad Network = Dummy"));
        EXPECT_TRUE(log.contains("HideBannerAd called for Ad Network = Dummy"));
        EXPECT_FALSE(log.contains("Showing"));
    }
    AdsFixture f;
    engine::LogCapture log;
    f.start({}, {}, /*debug=*/false);
    AdsManager::ShowBannerAd();
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
    EXPECT_TRUE(log.lines().empty());
}

// The gems are added in every case, 15 + 4 = 19, whatever the mode. The callback is stricter: it
// runs for the main menu and double gems modes, and only while the object it was registered with
// is showing. Mode -1 and gameplay never reach it, although a receiver is registered under those
// numbers too.
TEST(AdsManager, TheRewardAddsFourGemsAndReachesTheScreenThatAsked) {
    struct Case {
        int32_t mode;
        bool screenShowing;
        int expectedCalls;
    };
    for (Case c :
         {Case{-1, true, 0}, Case{GameManager::MODE_MAINMENU, true, 1},
          Case{GameManager::MODE_2XGEMS, true, 1}, Case{GameManager::MODE_2XGEMS, false, 0},
          Case{GameManager::MODE_GAMEPLAY, true, 0}}) {
        AdsFixture f;
        engine::LogCapture log;
        f.start({}, {});
        int calls = 0;
        engine::Object& screen = f.t.scene.create("screen");
        auto& holder = screen.add<engine::Image>();
        AdsManager::registerRewardReceiver(c.mode, holder, [&] { ++calls; });
        screen.setActive(c.screenShowing);
        // The mode is static and outlives each fixture, so every case sets it again before asking
        // for the reward.
        GameManager::currMode() = c.mode;
        f.data.Total_Gems(15);
        f.ads->RewardUser();
        EXPECT_EQ(f.data.Total_Gems(), 19) << "mode " << c.mode;
        EXPECT_EQ(calls, c.expectedCalls) << "mode " << c.mode;
        if (!c.screenShowing) {
            EXPECT_TRUE(log.contains("not showing"));
        }
    }
}

// The manager that started first stays the shared instance, and one frame later the whole object
// of the newcomer has left the scene, not just its component. The reference to it must not be used
// after that frame.
TEST(AdsManager, ASecondManagerRemovesItself) {
    AdsFixture f;
    f.start({}, {});
    AdsManager* first = AdsManager::Instance();
    auto& second = f.t.scene.create("Another").add<AdsManager>();
    f.t.frames(1);
    EXPECT_EQ(AdsManager::Instance(), first);
    EXPECT_EQ(f.t.scene.find("Another"), nullptr);
    (void)second;
}

}  // namespace
