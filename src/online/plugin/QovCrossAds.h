#pragma once

#include "engine/object/Component.h"

namespace QOVPlugins {

// The home scene's starter of the cross-promotion: preloads the document and, once one is applied, loads
// the first house advert.
class QovCrossAds : public engine::Component {
public:
    void Awake() override;
    void TestShowInterAd();
};

} // namespace QOVPlugins
