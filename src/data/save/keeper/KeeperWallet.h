#pragma once

#include "data/save/keeper/SaveRecords.h"
#include "data/save/keeper/SaveServices.h"

#include <string>
#include <vector>

// The wallet of document "00": currencies, items, boosters, free revives and supply boxes. The gold and
// crystal totals are mirrored to the user-data map.
class KeeperWallet {
public:
    KeeperWallet(SaveRecords& records, const SaveServices& services);

    // Currencies. A spend larger than the amount held is refused with "Not Enough Gold" or
    // "Not Enough Crystal" and changes nothing.
    int Gold();
    int Crystal();
    bool AddGold(int value);
    bool AddCrystal(int value);
    void FakePlayerDataInfo();

    // Items, by exact name. Taking more than is held is refused (false, nothing changes).
    ItemInfo* GetItemInfo(const std::string& itemName);
    bool AddItem(const std::string& itemName, int quantity);
    bool SetItemQuantity(const std::string& itemName, int quantity);
    int GetItemQuantity(const std::string& itemName);

    // Boosters: consuming more than is held leaves 0.
    int BoosterShieldCount();
    int BoosterOverloadCount();
    int BoosterGunCount();
    void AddBoosterShield(int value);
    void AddBoosterOverload(int value);
    void AddBoosterGun(int value);
    void ConsumeShieldBooster(int value);
    void ConsumeOverloadBooster(int value);
    void ConsumeGunBooster(int value);

    // Free revives and supply boxes: spending more than is held is refused.
    bool AddFreeRevive(int value);
    int FreeRevive();
    int GetNumberFreeRevive();
    bool AddFreeSupplyBox(int value);
    int GetNumberSupplyBox();
    bool IsFirstReviveFree();

private:
    // The item's row, a new one at 0 when none is held.
    ItemInfo& ItemRow(const std::string& itemName);

    SaveRecords& records_;
    const SaveServices& services_;
};
