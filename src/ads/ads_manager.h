#pragma once
// The one object through which the game shows ads. Its operations are reached without an
// instance. (Filled in with the ad network adapters; until then the calls only log.)
namespace lovelines {

enum class eGameStates : int { NONE = 0, MAINMENU = 1, GAMEPLAY = 2, GAMEOVER = 3, INCENTIVE = 4 };

class AdsManager {
public:
    static void ShowGameStateAd(eGameStates placement);
    static void ShowBannerAd();
    static void HideBannerAd();
};

}  // namespace lovelines
