#pragma once

#include "online/plugin/CrossAdsConfig.h"

#include <string>

namespace QOVPlugins {

// The show caps of one promoted app: shows in this run, shows over the installation's life (kept in the
// settings store), and the chance that an allowed show really happens.
class HouseAdShowConfig {
public:
    static constexpr const char* kStoreKeyPrefix = "currentShowTimeInGame";

    HouseAdShowConfig(std::string packageName, const CrossAdsConfig& config);

    std::string packageName;
    int maxShowTimeInOneSession = 0;
    int maxShowTimeInGame = 0;
    int currentShowTimeInOneSession = 0;
    int currentShowTimeInGame = 0;
    float showPercentage = 0;

    bool IsOutOfTurn() const;
    // Draws a whole number from 1 to 99; the show happens when the percentage is above it.
    bool IsShouldShowAd() const;
    void MarkShowSuccess();
};

} // namespace QOVPlugins
