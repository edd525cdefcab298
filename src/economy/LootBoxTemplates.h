#pragma once

class LayerManager;

// The templates of the loot-box tab and its two result popups.
namespace LootBoxTemplates {
inline constexpr const char* kLootBox = "UI/LootBox/LootBoxController";
inline constexpr const char* kPopupOpenBox = "UI/LootBox/PopupOpenBox";
inline constexpr const char* kPopupOpen5Box = "UI/LootBox/PopupOpen5Boxes";

void RegisterAll();
void AddLayers(LayerManager& manager);
} // namespace LootBoxTemplates
