#pragma once

class LayerManager;

// The templates of the shop, loot-box and upgrade screens and of their shared popups and reward cells,
// and the layers the home scene opens from them.
namespace EconomyTemplates {
inline constexpr const char* kPopupNotEnought = "UI/Popup/PopupNotEnought";
inline constexpr const char* kPopupConfirmBought = "UI/Popup/PopupConfirmBought";
// A result popup's reward cell (RewardVictory) and a level's reward cell with its received marks
// (ItemReward).
inline constexpr const char* kRewardVictory = "UI/Reward/RewardVictory";
inline constexpr const char* kItemReward = "UI/Reward/ItemReward";
inline constexpr const char* kShop = "UI/Shop/ShopCrystalSupplyController";
// The older gacha and shop layers that only the developer test layer opens.
inline constexpr const char* kGachaController = "UI/Gacha/GachaController";
inline constexpr const char* kUIShopController = "UI/Shop/UIShopController";

// Registers every template above (once per process; later calls do nothing).
void RegisterAll();
// Declares on a scene's layer stack the layers these screens open.
void AddLayers(LayerManager& manager);
} // namespace EconomyTemplates
