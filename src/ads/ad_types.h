#pragma once
// The ad enumerations (numbers as stored and compared), an adapter's configuration record, and
// their display names for the logs.
#include <cstdint>
#include <string>

namespace lovelines {

enum class eAdsNetwork : int32_t {
    NONE = 0,
    ADMOB = 1,
    CHARTBOOST = 2,
    HEYZAP = 3,
    APPLOVIN = 4,
    REVMOB = 5,
    TAMSELADS = 6,
    FACEBOOK = 7,
    ORVANE = 8,
};
enum class eAdsType : int32_t { BANNER = 0, INTERSTITIAL = 1, VIDEO = 2 };
// The moment of the game an ad is meant for (not a screen state).
enum class eGameStates : int32_t {
    NONE = 0,
    MAINMENU = 1,
    GAMEPLAY = 2,
    GAMEOVER = 3,
    INCENTIVE = 4
};
enum class eAdsNetworkType : int32_t { MONETIZATION = 0, CROSSPROMO = 1 };
enum class eBannerAdPosition : int32_t { TOP = 0, BOTTOM = 1 };

struct AdNetworkInfo {
    eGameStates showThisAdAt = eGameStates::NONE;
    eAdsNetworkType adNetworkType = eAdsNetworkType::MONETIZATION;
    eAdsType adType = eAdsType::BANNER;
    int32_t adPriority = 0;
    bool adReady = false;
    bool adFailedToLoad = false;

    bool AdReady() const { return adReady; }
    void AdReady(bool value) { adReady = value; }
    bool AdFailedToLoad() const { return adFailedToLoad; }
    void AdFailedToLoad(bool value) { adFailedToLoad = value; }
};

// Display names; anything outside the named range is "Dummy".
std::string GetAdNetworkName(eAdsNetwork network);
std::string GetAdTypeName(eAdsType type);
std::string GetGameStateName(eGameStates placement);
// The member's own name as written ("INCENTIVE").
std::string GetGameStateMemberName(eGameStates placement);

}  // namespace lovelines
