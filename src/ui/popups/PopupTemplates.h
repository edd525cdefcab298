#pragma once

class LayerManager;

// The layouts of the level confirmation and the ship choosers, with their cells; the home and game
// scenes declare the two layers.
namespace PopupTemplates {
inline constexpr const char* kLevelConfirm = "UI/Home/Popup_level_booster";
inline constexpr const char* kSelectShip = "UI/Home/popup_select_ship";
inline constexpr const char* kShipCell = "UI/Home/ItemSelectShipInMap";
inline constexpr const char* kSliderCell = "UI/Home/ItemSelectShip";
inline constexpr const char* kSliderSelectShip = "UI/Home/SliderSelectShip";

// Once per process; later calls do nothing.
void RegisterAll();
void AddLayers(LayerManager& manager);
} // namespace PopupTemplates
