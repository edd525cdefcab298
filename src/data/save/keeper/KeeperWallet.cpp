/*
 * Keeps the player's spendable counts directly in the shared player record, which PD() creates on
 * first use, so no second copy can drift from it. Changes to gold, crystals, free revives and
 * supply boxes go through AddToCount, which refuses an overdraft, while items apply the same test
 * to rows found by name. Boosters differ: taking too many empties the count instead of failing. A
 * successful gold or crystal change also refreshes the user-data mirror.
 */
#include "data/save/keeper/KeeperWallet.h"

#include "data/save/UserDataMap.h"
#include "data/save/keeper/RecordRows.h"
#include "data/save/keeper/SaveClock.h"
#include "engine/io/Log.h"
#include "engine/math/Mathf.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace keeper;

KeeperWallet::KeeperWallet(SaveRecords& records, const SaveServices& services)
    : records_(records), services_(services) {}

// ---- Currencies ----

int KeeperWallet::Gold() {
    return records_.PD().gold;
}
int KeeperWallet::Crystal() {
    return records_.PD().crystal;
}

// A negative value spends: with 50 held, -80 is refused because 50 < 80, while -50 leaves 0. The
// mirror is refreshed only after the count has changed, so a refusal touches neither.
bool KeeperWallet::AddGold(int value) {
    if (!AddToCount(records_.PD().gold, value)) {
        engine::Log::Info("Not Enough Gold");
        return false;
    }
    FakePlayerDataInfo();
    return true;
}

bool KeeperWallet::AddCrystal(int value) {
    if (!AddToCount(records_.PD().crystal, value)) {
        engine::Log::Info("Not Enough Crystal");
        return false;
    }
    FakePlayerDataInfo();
    return true;
}

// Passes on the current totals, not the change just made, and both of them whichever one moved.
// Without a map the wallet still works, just unmirrored.
void KeeperWallet::FakePlayerDataInfo() {
    if (!services_.userData)
        return;
    services_.userData->AddValue("crystal", records_.PD().crystal);
    services_.userData->AddValue("gold", records_.PD().gold);
}

// ---- Items ----

ItemInfo* KeeperWallet::GetItemInfo(const std::string& itemName) {
    // The pointer leads into the vector itself, so it is good only until a row is added or
    // removed; null means no row.
    return FindRow(records_.PD().itemInfos, [&](const ItemInfo& row) { return row.itemName == itemName; });
}

ItemInfo& KeeperWallet::ItemRow(const std::string& itemName) {
    return RowOrNew(records_.PD().itemInfos, GetItemInfo(itemName), [&] { return ItemInfo{itemName, 0}; });
}

// The overdraft test comes before ItemRow, so a refused take leaves no empty row behind. Negating
// in 64 bits keeps even the lowest int valid.
bool KeeperWallet::AddItem(const std::string& itemName, int quantity) {
    if (quantity < 0 && GetItemQuantity(itemName) < -static_cast<int64_t>(quantity))
        return false;
    ItemInfo& row = ItemRow(itemName);
    row.quantity = engine::Mathf::SaturatingAdd(row.quantity, quantity);
    return true;
}

bool KeeperWallet::SetItemQuantity(const std::string& itemName, int quantity) {
    if (quantity < 0)
        return false;
    // Setting 0 keeps the row, or creates one, rather than removing it.
    ItemRow(itemName).quantity = quantity;
    return true;
}

int KeeperWallet::GetItemQuantity(const std::string& itemName) {
    ItemInfo* row = GetItemInfo(itemName);
    return row ? row->quantity : 0;
}

// ---- Boosters ----

int KeeperWallet::BoosterShieldCount() {
    return records_.PD().booster.shieldBoosterCount;
}
int KeeperWallet::BoosterOverloadCount() {
    return records_.PD().booster.overloadBoosterCount;
}
int KeeperWallet::BoosterGunCount() {
    return records_.PD().booster.gunBoosterCount;
}
void KeeperWallet::AddBoosterShield(int value) {
    records_.PD().booster.shieldBoosterCount =
        engine::Mathf::SaturatingAdd(records_.PD().booster.shieldBoosterCount, value);
}
void KeeperWallet::AddBoosterOverload(int value) {
    records_.PD().booster.overloadBoosterCount =
        engine::Mathf::SaturatingAdd(records_.PD().booster.overloadBoosterCount, value);
}
void KeeperWallet::AddBoosterGun(int value) {
    records_.PD().booster.gunBoosterCount =
        engine::Mathf::SaturatingAdd(records_.PD().booster.gunBoosterCount, value);
}
void KeeperWallet::ConsumeShieldBooster(int value) {
    int& count = records_.PD().booster.shieldBoosterCount;
    // With 2 held, consuming 5 gives max(-3, 0) = 0; nothing tells the caller of the shortfall.
    count = std::max(count - value, 0);
}
void KeeperWallet::ConsumeOverloadBooster(int value) {
    int& count = records_.PD().booster.overloadBoosterCount;
    count = std::max(count - value, 0);
}
void KeeperWallet::ConsumeGunBooster(int value) {
    int& count = records_.PD().booster.gunBoosterCount;
    count = std::max(count - value, 0);
}

// ---- Free revives and supply boxes ----

bool KeeperWallet::AddFreeRevive(int value) {
    return AddToCount(records_.PD().numberFreeRevive, value);
}
int KeeperWallet::FreeRevive() {
    return records_.PD().numberFreeRevive;
}
int KeeperWallet::GetNumberFreeRevive() {
    return records_.PD().numberFreeRevive;
}

bool KeeperWallet::AddFreeSupplyBox(int value) {
    return AddToCount(records_.PD().numberFreeSupplyBox, value);
}
int KeeperWallet::GetNumberSupplyBox() {
    return records_.PD().numberFreeSupplyBox;
}
bool KeeperWallet::IsFirstReviveFree() {
    return records_.PD().firstReviveFree;
}
