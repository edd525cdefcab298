/*
 * Draws, keeps and sells the goods of the supply shop. LoadContent and
 * RefreshSupplyShopCreateNewData each ask the save whether a new stock is due, and write the stock
 * to disk after a draw. A stored stock is decoded into a separate keeper and checked there before
 * it replaces the one in memory. Purchases change the same list and write it again, and the home
 * screen's good is then picked once more.
 */
#include "economy/SupplyKeeper.h"

#include "core/Static.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/content/SaveLoad.h"
#include "online/platform/AdsManager.h"
#include "state/UIPlayerInfor.h"

#include "engine/formats/ParseJson.h"
#include "engine/formats/ParseNumber.h"
#include "engine/io/Log.h"
#include "engine/loop/Random.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

namespace {

// Rare-list entry 0 is never drawn into the stock; an index that lands on it moves to 1.
int SkipFirst(int index) {
    return index == 0 ? 1 : index;
}

// The ship-piece goods take their items from the loot-box lists: the first two from two neighbouring
// rare entries, the third from an epic one. The second is the neighbour of the first as moved off entry
// 0, so a draw of 0 does not offer the same pieces twice. The change stays in the loaded groups for the
// run.
void DrawShipParts(std::vector<ItemSupplyProperties>& goods) {
    // The caller makes sure that goods has at least three entries, since positions 0 to 2 are
    // written without a test. A rare or epic list of fewer than two entries leaves the configured
    // names in place.
    const LootBoxConfig& boxes = UIConfig::Instance().GetLootBoxConfig();
    const auto& rare = boxes.GetLootBoxRare();
    const auto& epic = boxes.GetLootBoxEpic();
    int r = static_cast<int>(rare.size());
    if (r >= 2) {
        int a = SkipFirst(engine::Random::Range(0, r));
        // With five rare entries a draw of 4 gives a = 4 and b = 5 % 5 = 0, which moves to 1; a
        // draw of 0 gives a = 1 and b = 2.
        int b = SkipFirst((a + 1) % r);
        goods[0].itemName = rare[a].itemReward;
        goods[1].itemName = rare[b].itemReward;
    }
    int e = static_cast<int>(epic.size());
    if (e >= 2)
        goods[2].itemName = epic[engine::Random::Range(1, e)].itemReward;
}

// Every number of the stock is read into an int or an enumeration, and a float beyond that range has
// no defined value there: refuse the file before reading it.
void RequireIntRange(const nlohmann::json& value) {
    if (value.is_number_float() && !engine::FitsInteger<int>(value.get<double>()))
        throw std::runtime_error("a number out of range: " + value.dump());
}

void Validate(const ItemSupplyProperties& good) {
    auto within = [](auto value, int count) {
        int n = static_cast<int>(value);
        return n >= 0 && n < count;
    };
    // The 3 and the 9 are the numbers of currencies and of supply types. A new enumerator needs
    // them raised, or a stored good of that kind makes the whole file unreadable.
    if (!within(good.itemName, kItemNameCount) || !within(good.TypeCurrency, 3) ||
        !within(good.itemSupplyType, 9))
        throw std::runtime_error("a good holds a value outside its enumeration");
    if (good.Cost < 0 || good.CostDiscount < 0 || good.CostDiscount > good.Cost || good.timeBuff < 0 ||
        good.sumItem < 0)
        throw std::runtime_error("a good holds a negative or inconsistent amount");
}

} // namespace

SupplyKeeper& SupplyKeeper::Instance() {
    static SupplyKeeper keeper;
    return keeper;
}

void SupplyKeeper::LoadContent() {
    // While the shop is locked nothing is read or drawn and the flag stays false, so the first
    // call after the unlock still does the loading.
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper || !UIConfig::Instance().GetUnlockConfig().CheckAbleUnlockProgression(
                       UNLOCK_PROGRESS::UNLOCK_SHOP, keeper->GetCurrentLevelUnlockProgression()))
        return;
    // A due refresh cuts the read short: the outdated file is not opened, just written over by the
    // new stock.
    if (!mIsContentLoaded) {
        // A stock that cannot be read (say, after a restore on another device, which brings the stamp
        // but not the file) is drawn anew rather than leaving the shop empty until the next refresh.
        if (keeper->IsRefreshSupplyShop() || !LoadSupplyShop()) {
            CreateNewSupplyShop();
            SaveSupplyShopData();
        }
        mIsContentLoaded = true;
    }
    SelectItemSupplyInHome();
}

void SupplyKeeper::RefreshSupplyShopCreateNewData() {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper || !keeper->IsRefreshSupplyShop())
        return;
    CreateNewSupplyShop();
    SaveSupplyShopData();
    mIsContentLoaded = true;
}

// Sorts the goods into fixed ones, which all enter the stock, and spare ones, which fill the free
// places in random order. The size limit applies to the spare goods; fixed ones are not cut.
void SupplyKeeper::CreateNewSupplyShop() {
    std::vector<ItemSupplyProperties> fixed, spare;
    auto addAll = [](std::vector<ItemSupplyProperties>& to, const std::vector<ItemSupplyProperties>& goods) {
        to.insert(to.end(), goods.begin(), goods.end());
    };
    for (ItemSupplyShopConfig& group : UIConfig::Instance().GetSupplyShopConfig().GetItemSupplyShopConfig()) {
        auto& goods = group.listItemSupplyProperties;
        int n = static_cast<int>(goods.size());
        switch (group.type) {
        case ItemSupplyType::BoostersX5:
        case ItemSupplyType::PilotTrainingCard:
        case ItemSupplyType::GoldAds:
            addAll(fixed, goods);
            break;
        case ItemSupplyType::ClassicBox:
        case ItemSupplyType::FreeRevive:
            addAll(spare, goods);
            break;
        case ItemSupplyType::Gold:
            // In half of the draws the group is left out. Otherwise one good is certain and its
            // neighbour is spare: with n = 3 and i = 2 these are goods[2] and goods[3 % 3] =
            // goods[0].
            if (n >= 2 && engine::Random::Range(0, 2) == 0) {
                int i = engine::Random::Range(0, n);
                fixed.push_back(goods[i]);
                spare.push_back(goods[(i + 1) % n]);
            }
            break;
        case ItemSupplyType::ShipParts:
            if (n >= 3) {
                // The names have to be drawn before the goods are copied out. After that either
                // the whole group is certain, or one good picked at random has to compete for a
                // free place.
                DrawShipParts(goods);
                if (engine::Random::Range(0, 2) == 1) {
                    addAll(fixed, goods);
                } else {
                    int out = engine::Random::Range(0, n);
                    for (int i = 0; i < n; ++i)
                        (i == out ? spare : fixed).push_back(goods[i]);
                }
            }
            break;
        case ItemSupplyType::Buff:
        case ItemSupplyType::BoostersX10:
            break;
        }
    }
    Static::Shuffle(spare);
    // With a stock size of nine, seven fixed and four spare goods, two of the spare ones get in.
    // When the spare goods run out, the stock stays smaller.
    for (size_t i = 0; fixed.size() < kStockSize && i < spare.size(); ++i)
        fixed.push_back(spare[i]);
    mListItemSupplyProperties = std::move(fixed);
    auto& stock = mListItemSupplyProperties;

    // The first good paid by video trades places with the one in the video slot. A stock too short
    // to have that slot keeps its order.
    for (size_t i = 0; i < stock.size(); ++i) {
        if (stock[i].TypeCurrency == ItemSupplyTypeCurrency::GoldAds) {
            if (stock.size() > kVideoSlot)
                std::swap(stock[i], stock[kVideoSlot]);
            break;
        }
    }

    // Video goods and training cards are never discounted; a video group's good sold for gold can be.
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(stock.size()); ++i) {
        const ItemSupplyProperties& good = stock[i];
        bool videoGood = good.itemSupplyType == ItemSupplyType::GoldAds &&
                         good.TypeCurrency != ItemSupplyTypeCurrency::Gold;
        if (!videoGood && good.itemSupplyType != ItemSupplyType::PilotTrainingCard)
            candidates.push_back(i);
    }
    Static::Shuffle(candidates);
    static constexpr int kDiscounts[] = {20, 40, 60};
    for (size_t c = 0; c < candidates.size() && c < 2; ++c) {
        ItemSupplyProperties& good = stock[candidates[c]];
        int percent = kDiscounts[engine::Random::Range(0, 3)];
        // The percentage applies to what a configured discount has left over, so the sum stays
        // within Cost. Cost 200 with 50 off and a draw of 40 gives 50 + 150 * 40 / 100 = 110.
        good.CostDiscount += (good.Cost - good.CostDiscount) * percent / 100;
    }

    // The stamp belongs to the draw: with the old one the refresh would remain due and the next
    // check would replace this stock.
    if (DataKeeper* keeper = GameData::Keeper())
        keeper->CreateNewSupplyShopTime();
    SelectItemSupplyInHome();
}

// The keys repeat the member names, odd spelling included. FromJson skips a key it cannot find, so
// renaming one here and there would silently drop that value from existing files.
std::string SupplyKeeper::ToJson() const {
    nlohmann::json json;
    json["mListItemSupplyProperties"] = mListItemSupplyProperties;
    json["indexItemSupplySlect"] = indexItemSupplySlect;
    return json.dump();
}

// Fills a fresh keeper, so a throw half way leaves the caller's stock untouched. A missing or null
// key keeps the default: no goods, index -1.
SupplyKeeper SupplyKeeper::FromJson(const std::string& text) {
    nlohmann::json json = engine::ParseJson<nlohmann::json>(text);
    if (!json.is_object())
        throw std::runtime_error("not a JSON object");
    SupplyKeeper read;
    if (auto it = json.find("mListItemSupplyProperties"); it != json.end() && !it->is_null()) {
        if (it->is_array())
            for (const nlohmann::json& good : *it)
                if (good.is_object())
                    for (const nlohmann::json& field : good)
                        RequireIntRange(field);
        it->get_to(read.mListItemSupplyProperties);
    }
    if (auto it = json.find("indexItemSupplySlect"); it != json.end() && !it->is_null()) {
        RequireIntRange(*it);
        it->get_to(read.indexItemSupplySlect);
    }
    for (const ItemSupplyProperties& good : read.mListItemSupplyProperties)
        Validate(good);
    return read;
}

bool SupplyKeeper::SaveSupplyShopData() {
    std::string error;
    if (SaveLoad::SaveText(Static::strPathSavedData(), kFileName, Static::Encrypt(ToJson()), &error))
        return true;
    engine::Log::Error("cannot write {}: {}", kFileName, error);
    return false;
}

bool SupplyKeeper::LoadSupplyShop() {
    // Later calls repeat the verdict of the first read, good or bad, and leave the stock alone, so
    // the file cannot undo purchases made since.
    if (mFileRead)
        return mFileUsable;
    mFileRead = true;
    mListItemSupplyProperties.clear();
    indexItemSupplySlect = -1;
    auto read = [this](const std::string& text) {
        SupplyKeeper stored = FromJson(Static::Decrypt(text));
        mListItemSupplyProperties = std::move(stored.mListItemSupplyProperties);
        indexItemSupplySlect = stored.indexItemSupplySlect;
    };
    if (SaveLoad::LoadPlayerFile(Static::strPathSavedData(), kFileName, read) != SaveLoad::PlayerFile::Loaded)
        return false;
    mFileUsable = true;
    return true;
}

bool SupplyKeeper::CheckEnoughMoney(const ItemSupplyProperties& good) const {
    DataKeeper* keeper = GameData::Keeper();
    switch (good.TypeCurrency) {
    case ItemSupplyTypeCurrency::Gold:
        return keeper && keeper->Gold() >= good.Price();
    case ItemSupplyTypeCurrency::Crystal:
        return keeper && keeper->Crystal() >= good.Price();
    case ItemSupplyTypeCurrency::GoldAds:
        return true;
    }
    return false;
}

// Works in two passes: the first looks for the highest discount percentage, the second, when no
// discount qualifies, takes the first good that is unsold and affordable and leaves the sale at 0.
// The old choice is cleared beforehand, so a sold-out stock advertises nothing.
void SupplyKeeper::SelectItemSupplyInHome() {
    Static::itemNameSupplyInHomeSale = 0;
    Static::itemNameSupplyInHome = ITEM_NAME::NONE_ITEM;
    indexItemSupplySlect = -1;
    const auto& stock = mListItemSupplyProperties;
    AdsManager* ads = AdsManager::Instance();
    bool videoReady = ads && ads->VideoAdsReady();
    float best = 0;
    for (int i = 0; i < static_cast<int>(stock.size()); ++i) {
        const ItemSupplyProperties& good = stock[i];
        if (good.Cost <= 0 || !good.IsActive || !CheckEnoughMoney(good))
            continue;
        bool showable = videoReady || good.TypeCurrency != ItemSupplyTypeCurrency::GoldAds;
        float percent = static_cast<float>(good.CostDiscount) * 100.0f / static_cast<float>(good.Cost);
        // Strictly greater, so the earlier good wins a tie and one without a discount is passed
        // over. Cost 300 with 100 off gives 33.3, which is shown as 33.
        if (showable && percent > best) {
            best = percent;
            Static::itemNameSupplyInHomeSale = static_cast<int>(percent);
            Static::itemNameSupplyInHome = good.itemName;
            indexItemSupplySlect = i;
        }
    }
    if (indexItemSupplySlect >= 0)
        return;
    for (int i = 0; i < static_cast<int>(stock.size()); ++i) {
        if (stock[i].IsActive && CheckEnoughMoney(stock[i])) {
            Static::itemNameSupplyInHome = stock[i].itemName;
            indexItemSupplySlect = i;
            return;
        }
    }
}

bool SupplyKeeper::BuyItemSupply(int index) {
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    if (!player || index < 0 || index >= static_cast<int>(mListItemSupplyProperties.size()))
        return false;
    ItemSupplyProperties& good = mListItemSupplyProperties[index];
    if (!good.IsActive || !CheckEnoughMoney(good))
        return false;
    if (good.TypeCurrency != ItemSupplyTypeCurrency::GoldAds) {
        ITEM_NAME money = good.TypeCurrency == ItemSupplyTypeCurrency::Crystal
                              ? ITEM_NAME::CRYSTAL_SMALL_AMOUNT
                              : ITEM_NAME::GOLD_SMALL_AMOUNT;
        if (!player->AddReward(money, -good.Price()))
            return false;
    }
    player->AddReward(good.itemName, good.GrantAmount());
    // Has to come before the save and the new choice; otherwise the file would offer the good
    // again after a restart and the home screen could go on advertising it.
    good.IsActive = false;
    SaveSupplyShopData();
    SelectItemSupplyInHome();
    return true;
}
