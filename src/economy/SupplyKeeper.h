#pragma once

#include "data/config/SupplyShopConfig.h"

#include "data/config/ItemSupplyProperties.h"

#include <string>
#include <vector>

// The supply shop's current stock: nine goods drawn anew from the supply-shop groups whenever the
// refresh period of the save has passed, two of them at a random discount, each sold once per stock.
// The stock lives in "shop_data.txt" (scrambled JSON, one framed string), written after each new
// stock and each purchase. The save's stamp, not the file, decides when a new stock is due.
class SupplyKeeper {
public:
    static constexpr const char* kFileName = "shop_data.txt";
    static constexpr int kStockSize = SupplyShopConfig::kStockSize;
    static constexpr int kVideoSlot = SupplyShopConfig::kVideoSlot;

    // The keeper of the process, made empty on first use.
    static SupplyKeeper& Instance();

    // Saved.
    std::vector<ItemSupplyProperties> mListItemSupplyProperties;
    int indexItemSupplySlect = -1;

    // When the shop is open to the player: on the first call of the run a new stock when one is due,
    // else the stored one; then the home screen's good is chosen again.
    void LoadContent();
    // A new stock, saved, when the refresh is due.
    void RefreshSupplyShopCreateNewData();
    // Draws a new stock and stamps its time; the caller saves it.
    void CreateNewSupplyShop();
    // False when the file could not be written (logged); the file then holds the stock before.
    bool SaveSupplyShopData();
    // Reads the file into the stock, once per keeper. False when it held no usable stock (missing,
    // empty, damaged and set aside, or unreadable and left alone); the stock is then left empty.
    bool LoadSupplyShop();
    bool LoadData() { return LoadSupplyShop(); }
    // Chooses the good that the home screen advertises (Static::itemNameSupplyInHome, its sale).
    void SelectItemSupplyInHome();
    bool CheckEnoughMoney(const ItemSupplyProperties& good) const;

    // Sells the good at index: pays its price (nothing for a good paid by video, which the caller sells
    // only after a completed video), and only once the payment was accepted grants it, marks it sold,
    // saves the stock and chooses the home screen's good again. A good not for sale, or a payment that
    // the wallet refuses, changes nothing and writes nothing (false).
    bool BuyItemSupply(int index);

    // The keeper's JSON form with its two saved fields, and back; the reader throws for text that is
    // not a stock (wrong kinds, values outside their enumerations, negative or inconsistent prices).
    std::string ToJson() const;
    static SupplyKeeper FromJson(const std::string& text);

private:
    bool mIsContentLoaded = false;
    bool mFileRead = false;
    bool mFileUsable = false;
};
