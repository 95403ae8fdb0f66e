/*
 * Gives the program its addresses, its ad keys and the switch for the ad test panel, reading the
 * environment again on each call.
 */
#include "design/settings.h"

#include <cstdlib>

namespace lovelines::design {
namespace {

// An empty variable counts as unset and gives the fallback.
std::string fromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string(fallback);
}

}  // namespace

Addresses addresses() {
    // The values are matched by position, so their order must follow that of `Addresses`.
    return {
        fromEnvironment("LOVELINES_STORE_URL", "https://store.example.com/apps/lovelines"),
        fromEnvironment("LOVELINES_MORE_GAMES_URL",
                        "https://store.example.com/apps/moonlit-letters"),
        fromEnvironment("LOVELINES_PRIVACY_URL", "https://lovelines.example.com/privacy"),
    };
}

AdKeys adKeys() {
    return {
        fromEnvironment("LOVELINES_ADS_KEY_ANDROID", "lovelines-android-0000"),
        fromEnvironment("LOVELINES_ADS_KEY_IOS", "lovelines-ios-0000"),
        fromEnvironment("LOVELINES_ADS_KEY_WP8", "lovelines-wp8-0000"),
    };
}

// Only unset, empty or exactly "0" means no; even "false" turns the panel on.
bool adTestPanelWanted() {
    const char* value = std::getenv("LOVELINES_AD_TEST_PANEL");
    return value && *value && std::string(value) != "0";
}

}  // namespace lovelines::design
