#pragma once

class LayerManager;

// The layouts of the level confirmation and the ship choosers, with their cells, and of the reward
// effects that fly to the counters; the home and game scenes declare the two layers.
namespace PopupTemplates {
inline constexpr const char* kLevelConfirm = "UI/Home/Popup_level_booster";
inline constexpr const char* kSelectShip = "UI/Home/popup_select_ship";
inline constexpr const char* kShipCell = "UI/Home/ItemSelectShipInMap";
inline constexpr const char* kSliderCell = "UI/Home/ItemSelectShip";
inline constexpr const char* kSliderSelectShip = "UI/Home/SliderSelectShip";
inline constexpr const char* kCoinEffectGold = "UI/Effects/CoinEffectGold";
inline constexpr const char* kCoinEffectCrystal = "UI/Effects/CoinEffectCrystal";
inline constexpr const char* kCoinEffectOther = "UI/Effects/CoinEffectOther";

// Once per process; later calls do nothing.
void RegisterAll();
void AddLayers(LayerManager& manager);
} // namespace PopupTemplates
