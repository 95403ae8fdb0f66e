#pragma once
// The addresses and keys the game hands to the outside world. Each has a placeholder default and
// can be replaced from the environment, so a release (or a test) sets them without a rebuild.
#include <string>

namespace lovelines::design {

struct Addresses {
    std::string storePage;      // the game's own page in the app store (LOVELINES_STORE_URL)
    std::string otherGamePage;  // the maker's other game (LOVELINES_MORE_GAMES_URL)
    std::string privacyPolicy;  // LOVELINES_PRIVACY_URL
};

// The ad mediation service's app key per system (LOVELINES_ADS_KEY_ANDROID, _IOS, _WP8).
struct AdKeys {
    std::string android;
    std::string iOS;
    std::string WP8;
};

Addresses addresses();
AdKeys adKeys();

// Shows the developer panel of ad buttons (TestAds) when LOVELINES_AD_TEST_PANEL is set.
bool adTestPanelWanted();

}  // namespace lovelines::design
