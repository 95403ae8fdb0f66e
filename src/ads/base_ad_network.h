#pragma once
// The adapter contract: one object per configured entry, holding its configuration.
#include "ads/ad_types.h"
#include "platform/scene.h"

namespace lovelines {

class BaseAdNetwork : public engine::Component {
public:
    AdNetworkInfo configuration;

    virtual void InitNetwork() {}
    virtual void ShowAd() {}
    virtual void HideAd() {}
    virtual eAdsNetwork GetAdNetworkInfo() { return eAdsNetwork::NONE; }
};

}  // namespace lovelines
