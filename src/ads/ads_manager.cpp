#include "ads/ads_manager.h"

namespace lovelines {

void AdsManager::ShowGameStateAd(eGameStates) {}
void AdsManager::ShowBannerAd() {}
void AdsManager::HideBannerAd() {}

}  // namespace lovelines
