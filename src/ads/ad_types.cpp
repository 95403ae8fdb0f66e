/*
 * Turns ad enumeration values into text for the logs, through one shared bounds-checked table
 * lookup, so a number outside a table gives a fallback word and not a read past its end.
 */
#include "ads/ad_types.h"

#include <array>

namespace lovelines {
namespace {
template <size_t N>
std::string pick(const std::array<const char*, N>& names, int32_t value, int32_t first) {
    // With first 1 and eight names, ORVANE (8) gives slot 7, while NONE (0) gives -1 and so Dummy.
    int32_t at = value - first;
    if (at < 0 || at >= static_cast<int32_t>(N)) return "Dummy";
    return names[static_cast<size_t>(at)];
}
}  // namespace

std::string GetAdNetworkName(eAdsNetwork network) {
    static constexpr std::array<const char*, 8> names{
        "AdMob", "Chartboost", "HeyZap", "Applovin", "Revmob", "TamselAds", "Facebook", "Orvane"};
    return pick(names, static_cast<int32_t>(network), 1);
}

std::string GetAdTypeName(eAdsType type) {
    static constexpr std::array<const char*, 3> names{"Banner Ad", "Interstitial Ad", "Video Ad"};
    return pick(names, static_cast<int32_t>(type), 0);
}

std::string GetGameStateName(eGameStates placement) {
    static constexpr std::array<const char*, 4> names{"Main Menu", "Game Play", "Game Over",
                                                      "Incentive"};
    return pick(names, static_cast<int32_t>(placement), 1);
}

std::string GetGameStateMemberName(eGameStates placement) {
    // This table starts at 0, so NONE has its own text here, where GetGameStateName gives Dummy
    // for it.
    static constexpr std::array<const char*, 5> names{"NONE", "MAINMENU", "GAMEPLAY", "GAMEOVER",
                                                      "INCENTIVE"};
    return pick(names, static_cast<int32_t>(placement), 0);
}

}  // namespace lovelines
