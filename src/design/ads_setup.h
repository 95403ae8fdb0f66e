#pragma once
// The ad manager's object: one mediation adapter each for the banner, the interstitial of the
// main menu and the rewarded video of the rewarded offers, on every system's lists.
#include "platform/scene.h"

namespace lovelines::design {

void buildAds(engine::Scene& scene);

}  // namespace lovelines::design
