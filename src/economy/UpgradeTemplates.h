#pragma once

class LayerManager;

// The templates of the upgrade tab: the screen, its grid row, and the evolve and unlock effects.
namespace UpgradeTemplates {
inline constexpr const char* kUpgrade = "UI/Upgrade/UIUpgradeController";
inline constexpr const char* kRowUpgrade = "UI/Upgrade/RowUpgrade";
inline constexpr const char* kEvolveScene = "UI/Upgrade/EvolveScene";
inline constexpr const char* kUnlockScene = "UI/Upgrade/UnlockScene";

void RegisterAll();
void AddLayers(LayerManager& manager);
} // namespace UpgradeTemplates
