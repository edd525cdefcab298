/*
 * Decides whether one promoted app may be shown and counts its shows. The run count starts at zero
 * with the object, while the lifetime count is read from the settings store and written back on
 * each marked show.
 */
#include "online/plugin/HouseAdShowConfig.h"

#include "engine/io/SettingsStore.h"
#include "engine/loop/Random.h"
#include "engine/math/Mathf.h"

namespace QOVPlugins {

// packageName is declared first and so initialised first, which lets the store key use it after
// name has been moved from.
HouseAdShowConfig::HouseAdShowConfig(std::string name, const CrossAdsConfig& config)
    : packageName(std::move(name)), maxShowTimeInOneSession(config.houseAdMaxShowTimeInOneSession),
      maxShowTimeInGame(config.houseAdMaxShowTimeInGame),
      currentShowTimeInGame(engine::SettingsStore::GetInt(kStoreKeyPrefix + packageName, 0)),
      showPercentage(config.houseAdShowPercentage) {}

bool HouseAdShowConfig::IsOutOfTurn() const {
    return currentShowTimeInGame >= maxShowTimeInGame ||
           currentShowTimeInOneSession >= maxShowTimeInOneSession;
}

bool HouseAdShowConfig::IsShouldShowAd() const {
    if (IsOutOfTurn())
        return false;
    int draw = engine::Random::Range(1, 100);
    // With a percentage of 30 the draws 1 to 29 succeed, which is 29 out of 99.
    return showPercentage > static_cast<float>(draw);
}

void HouseAdShowConfig::MarkShowSuccess() {
    // Saturating keeps a full counter from overflowing to a negative value and reopening the cap.
    currentShowTimeInGame = engine::Mathf::SaturatingAdd(currentShowTimeInGame, 1);
    engine::SettingsStore::SetInt(kStoreKeyPrefix + packageName, currentShowTimeInGame);
    currentShowTimeInOneSession = engine::Mathf::SaturatingAdd(currentShowTimeInOneSession, 1);
}

} // namespace QOVPlugins
