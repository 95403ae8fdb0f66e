#pragma once
// The chapter-complete panel: the way home, and the "2X" offer of gems for a rewarded video,
// shown by a short pulse of a gem icon.
#include "flow/base_menu.h"

namespace lovelines {

class LevelCompletePanel : public BaseMenu {
public:
    engine::Object* rewardedButton = nullptr;
    engine::Object* rewardedPopup = nullptr;
    engine::Object* diamondScaling = nullptr;

    void HomeClicked();
    void On2XCoinsGemsButtonClicked();
    void ShowRewardedVideoAd();
    void WatchAdCross();
    void OnRewardedVideoWatched();
    void stopTween();

protected:
    void onCreate() override;
};

}  // namespace lovelines
