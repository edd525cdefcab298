/*
 * Tests the loaded configuration tables against their enumerations, their own limits and one
 * another, and throws a content error at the first fault. Check calls one function per asset or
 * small group of assets, and each reads its tables through the UIConfig it is given. These
 * functions hand single values to shared helpers that test a range, build the path of the key and
 * raise the error. Nothing is collected or returned, so coming back from Check means that every
 * test passed.
 */
#include "data/config/ConfigCheck.h"

#include "data/config/SupplyShopConfig.h"
#include "data/types/QuestConditions.h"

#include "core/Static.h"
#include "data/config/ConfigAsset.h"
#include "data/config/UIConfig.h"

#include "engine/io/ContentError.h"

#include <fmt/format.h>

#include <set>
#include <string>

namespace {

// The stock's shape, as the supply keeper fills it.
constexpr int kStockSize = SupplyShopConfig::kStockSize;
constexpr int kVideoSlot = SupplyShopConfig::kVideoSlot;

// Builds "file: where: what" and throws, so code after a failed test can rely on the tested
// condition without an else branch.
[[noreturn]] void Fail(std::string_view asset, const std::string& where, std::string_view what) {
    throw engine::ContentError(fmt::format("{}: {}: {}", ConfigAsset::FileOf(asset), where, what));
}

// The path of a key inside a list row, counted from 0: At("listBooster", 2, "price") gives
// "listBooster[2].price".
std::string At(std::string_view list, size_t index, std::string_view key) {
    return fmt::format("{}[{}].{}", list, index, key);
}

// Enumerations are stored as plain numbers, so a cast from the asset can hold a value with no
// enumerator. The test takes the members to be numbered from 0 without gaps: with a count of 4 it
// accepts 0 to 3 and refuses -1 and 4.
template <typename E> void Member(E value, int count, std::string_view asset, const std::string& where) {
    int number = static_cast<int>(value);
    if (number < 0 || number >= count)
        Fail(asset, where, fmt::format("{} is not a member of its enumeration", number));
}

// Proves only that the number is some item; callers that need a certain sort of item test for it
// themselves.
void Item(ITEM_NAME item, std::string_view asset, const std::string& where) {
    Member(item, kItemNameCount, asset, where);
}

bool IsPiece(ITEM_NAME item) {
    return Static::ItemNameIsShipParts(static_cast<int>(item));
}

// Checks the item and the type of each reward but not its amount. An empty list passes, so a
// caller that needs entries tests the size as well.
void Rewards(const std::vector<UIReward>& list, std::string_view asset, std::string_view listName) {
    for (size_t i = 0; i < list.size(); ++i) {
        Item(list[i].itemReward, asset, At(listName, i, "itemReward"));
        Member(list[i].itemType, 4, asset, At(listName, i, "itemType"));
    }
}

// Checks the ship rows in one pass, then the backgrounds, whose required number depends on the
// highest max_evolve found in that pass, then the training rows.
void CheckUpgrade(UIConfig& config) {
    const auto& asset = config.GetUpgradeConfig().inventUpgrade;
    const char* name = "upgradeConfig";
    if (asset.listUpgradeConfig.empty())
        Fail(name, "listUpgradeConfig", "the table has no ship");
    // Piece items already claimed by an earlier row. A piece has to lead back to a single ship, as
    // CheckLevels looks a ship up by its piece.
    std::set<ITEM_NAME> pieces;
    int maxEvolve = 0;
    for (size_t k = 0; k < asset.listUpgradeConfig.size(); ++k) {
        const UpgradeShip& row = asset.listUpgradeConfig[k];
        // The ship id is the row's position, and content and saves know ships by their SHIP_NAME number.
        if (static_cast<int>(row.nameShip) != static_cast<int>(k))
            Fail(name, At("listUpgradeConfig", k, "nameShip"), "row k must be the ship whose number is k");
        if (!IsPiece(row.itemNamePieceForUpgrade))
            Fail(name, At("listUpgradeConfig", k, "itemNamePieceForUpgrade"), "not a ship-piece item");
        // insert reports false in second when the item is already in the set, so the error names
        // the later of the two rows.
        if (!pieces.insert(row.itemNamePieceForUpgrade).second)
            Fail(name, At("listUpgradeConfig", k, "itemNamePieceForUpgrade"), "piece item used by two ships");
        if (row.max_level < 1)
            Fail(name, At("listUpgradeConfig", k, "max_level"), "must be at least 1");
        if (row.max_evolve < 0 || row.max_evolve > Static::maxEvolve)
            Fail(name, At("listUpgradeConfig", k, "max_evolve"), "outside 0 to 3");
        if (row.num_peice_to_unlock < 1)
            Fail(name, At("listUpgradeConfig", k, "num_peice_to_unlock"), "must be at least 1");
        // The error names ListItem and not upgradeConfig, because the picture is what is absent
        // and that is the asset to edit.
        if (config.GetItemConfig().dicItemPieceShip.count(row.itemNamePieceForUpgrade) == 0)
            Fail("ListItem", "listItemShipPiece",
                 fmt::format("no picture for {}", ToString(row.itemNamePieceForUpgrade)));
        // Stages count from 0, so a highest stage of 3 needs 4 backgrounds. With a highest stage
        // of 1 the rarities decide, and 3 are still needed.
        maxEvolve = std::max(maxEvolve, row.max_evolve);
    }
    // One background per evolve stage, and per rarity (starter, rare, epic).
    if (static_cast<int>(asset.listBackGroundNumerEvole.size()) < std::max(maxEvolve + 1, 3))
        Fail(name, "listBackGroundNumerEvole", "fewer backgrounds than evolve stages and rarities");
    for (size_t k = 0; k < asset.listTraining.size(); ++k) {
        Member(asset.listTraining[k].nameSkill, 5, name, At("listTraining", k, "nameSkill"));
        Item(asset.listTraining[k].itemNameForUpgrade, name, At("listTraining", k, "itemNameForUpgrade"));
    }
}

// Duplicates are looked for within one list at a time, since the set is made anew for each list;
// the same item in two different lists passes.
void CheckItems(UIConfig& config) {
    const auto& asset = config.GetItemConfig().InventItem;
    const std::pair<const char*, const std::vector<ItemOutGame>*> lists[] = {
        {"listItemShipPiece", &asset.listItemShipPiece},
        {"listUniveralPeice", &asset.listUniveralPeice},
        {"listItemTraining", &asset.listItemTraining},
        {"listItemOther", &asset.listItemOther}};
    for (const auto& [listName, list] : lists) {
        std::set<ITEM_NAME> seen;
        for (size_t i = 0; i < list->size(); ++i) {
            Item((*list)[i].itemName, "ListItem", At(listName, i, "itemName"));
            if (!seen.insert((*list)[i].itemName).second)
                Fail("ListItem", At(listName, i, "itemName"), "listed twice");
        }
    }
}

// The table may be longer than the campaign but not shorter. Rows beyond the last level go through
// the same tests as the others.
void CheckLevels(UIConfig& config) {
    const auto& rows = config.GetLevelConfig()._levelInvent.listLevelConfig;
    if (static_cast<int>(rows.size()) < Static::maxLevel)
        Fail("LevelConfig_formula2", "listLevelConfig",
             fmt::format("{} rows for a campaign of {} levels", rows.size(), Static::maxLevel));
    for (size_t i = 0; i < rows.size(); ++i) {
        ITEM_NAME piece = rows[i].rwPeice2Star;
        // PIECE is accepted without belonging to a ship; any other item has to be the piece of a
        // row in the upgrade table.
        bool paid = piece == ITEM_NAME::PIECE || config.GetUpgradeConfig().GetShipConfigFromPieceName(piece);
        if (!paid)
            Fail("LevelConfig_formula2", At("listLevelConfig", i, "rwPeice2Star"),
                 "not the piece item of a ship of the upgrade table");
        if (rows[i].sumReward < 0)
            Fail("LevelConfig_formula2", At("listLevelConfig", i, "sumReward"), "negative");
    }
}

// The entries are checked before the sizes, so a bad item in a short list is reported ahead of the
// shortness.
void CheckLootBoxes(UIConfig& config) {
    const auto& asset = config.GetLootBoxConfig().inventLootBox;
    Rewards(asset.listCommondReward, "ListLootBox", "listCommondReward");
    Rewards(asset.listRareReward, "ListLootBox", "listRareReward");
    Rewards(asset.listEpic, "ListLootBox", "listEpic");
    if (asset.listCommondReward.empty())
        Fail("ListLootBox", "listCommondReward", "empty");
    // The supply shop draws rare and epic entries from index 1 on.
    if (asset.listRareReward.size() < 2)
        Fail("ListLootBox", "listRareReward", "needs at least two entries");
    if (asset.listEpic.size() < 2)
        Fail("ListLootBox", "listEpic", "needs at least two entries");
}

// Buffs may be left out but boosters may not: an empty buff list passes, while the booster list
// needs a row for each type.
void CheckBuffsAndBoosters(UIConfig& config) {
    const auto& buffs = config.GetBuffConfig()._inventBuff.listBuffItem;
    std::set<ITEM_NAME> seenBuffs;
    for (size_t i = 0; i < buffs.size(); ++i) {
        ITEM_NAME item = buffs[i].itemName;
        if (item != ITEM_NAME::GOLD_BOOST && item != ITEM_NAME::HERO_GALAXY && item != ITEM_NAME::BRAVE_PILOT)
            Fail("ListBuff", At("listBuffItem", i, "itemName"), "not a timed buff");
        if (!seenBuffs.insert(item).second)
            Fail("ListBuff", At("listBuffItem", i, "itemName"), "listed twice");
    }
    const auto& boosters = config.GetBoostConfig().invent.listBooster;
    std::set<BOOSTER_TYPE> seenBoosters;
    for (size_t i = 0; i < boosters.size(); ++i) {
        Member(boosters[i].type, 3, "BoosterConfig", At("listBooster", i, "type"));
        if (!seenBoosters.insert(boosters[i].type).second)
            Fail("BoosterConfig", At("listBooster", i, "type"), "listed twice");
        if (boosters[i].price < 0)
            Fail("BoosterConfig", At("listBooster", i, "price"), "negative");
    }
    // The types were held to 0 to 2 and repeats refused, so a set of 3 means exactly one row per
    // type.
    if (seenBoosters.size() != 3)
        Fail("BoosterConfig", "listBooster", "every booster type needs a row");
}

void CheckCalendarAndTraining(UIConfig& config) {
    const auto& days = config.GetDailyGiftConfig().GetListDailyGift();
    if (days.empty())
        Fail("ListDailyReward", "listDailyGiftCfg", "the calendar has no day");
    for (size_t i = 0; i < days.size(); ++i)
        Item(days[i].nameReward, "ListDailyReward", At("listDailyGiftCfg", i, "nameReward"));
    const auto& training = config.GetPilotTrainingConfig().invent;
    // Used only in error texts, and indexed by the training type's number, so the order has to
    // follow the lists that ListOf returns.
    const char* names[] = {"listGunConfig", "listOverLoadConfig", "listShieldConfig", "listMissileConfig",
                           "listWealthConfig"};
    for (int type = 0; type < 5; ++type) {
        // ListOf gives null outside the enumeration, so the loop's bound must not go past the last
        // training type or this dereference breaks.
        const auto& list = *training.ListOf(static_cast<TRANING_TYPE>(type));
        for (size_t i = 0; i < list.size(); ++i) {
            // Catches rows pasted into the wrong list: a row of type 2 in the list for type 1 is
            // refused.
            if (static_cast<int>(list[i].type) != type)
                Fail("TrainingConfig", At(names[type], i, "type"), "not the training of its list");
            if (list[i].cardRequire < 0)
                Fail("TrainingConfig", At(names[type], i, "cardRequire"), "negative");
        }
    }
}

void CheckUnlocks(UIConfig& config) {
    const auto& rows = config.GetUnlockConfig()._inventUnlock.listUnlockConfig;
    // Shared by all rows, so a feature in row 0 that comes back in row 4 is refused as well as one
    // repeated inside a row. A feature that no row lists is not reported.
    std::set<UNLOCK_PROGRESS> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t j = 0; j < rows[i].listUnlock.size(); ++j) {
            std::string where = fmt::format("listUnlockConfig[{}].listUnlock[{}]", i, j);
            Member(rows[i].listUnlock[j], kUnlockProgressCount, "ListUnlock", where);
            if (!seen.insert(rows[i].listUnlock[j]).second)
                Fail("ListUnlock", where, "feature listed twice");
        }
    }
}

void CheckQuestsProductsEndless(UIConfig& config) {
    const auto& quest = config.GetQuestConfig()._questConfig;
    // Indexed by the number of the quest kind, as the loop casts the index to QUEST_TYPE2. A new
    // kind needs its list here at the matching place, and likewise in the table in IQuestConfig's
    // constructor.
    const std::pair<const char*, const std::vector<QuestConditionConfig>*> kinds[] = {
        {"cfgkillingQuest", &quest.cfgkillingQuest},
        {"cfgSpendQuest", &quest.cfgSpendQuest},
        {"cfgPerformanceQuest", &quest.cfgPerformanceQuest},
        {"cfgItemQuest", &quest.cfgItemQuest},
        {"cfgDiversityQuest", &quest.cfgDiversityQuest},
        {"cfgBossQuest", &quest.cfgBossQuest},
        {"cfgAdsQuest", &quest.cfgAdsQuest},
        {"cfgLoginQuest", &quest.cfgLoginQuest}};
    // Condition names that have a row so far. Unlike the set of row types below, it is kept from
    // one kind to the next.
    std::set<std::string_view> laddered;
    for (int kind = 0; kind < kQuestType2Count; ++kind) {
        const auto& [listName, list] = kinds[kind];
        std::set<int> conditions;
        for (size_t i = 0; i < list->size(); ++i) {
            const auto& row = (*list)[i];
            // The same type number can be read only together with its kind; an empty name means
            // that this kind has no such condition. IQuestConfig passes over such rows silently,
            // so this is where they are reported.
            std::string_view condition = QuestConditions::Name(static_cast<QUEST_TYPE2>(kind), row.type);
            if (condition.empty())
                Fail("QuestConfig", At(listName, i, "type"), "not a condition of this quest kind");
            if (!conditions.insert(row.type).second)
                Fail("QuestConfig", At(listName, i, "type"), "condition listed twice");
            laddered.insert(condition);
            if (row.listConfigReward.empty())
                Fail("QuestConfig", At(listName, i, "listConfigReward"), "a ladder needs a rung");
            for (size_t r = 0; r < row.listConfigReward.size(); ++r)
                Item(row.listConfigReward[r].itemReward, "QuestConfig",
                     fmt::format("{}[{}].listConfigReward[{}].itemReward", listName, i, r));
        }
        // Every condition the quest store makes needs its ladder, or its quest would finish at target 0.
        for (std::string_view condition : QuestConditions::Names(static_cast<QUEST_TYPE2>(kind)))
            if (QuestConditions::MadeByStore(condition) && !laddered.count(condition))
                Fail("QuestConfig", listName, fmt::format("no ladder for the condition {}", condition));
    }
    const auto& products = config.GetIAPConfig().GetListProduct();
    for (size_t i = 0; i < products.size(); ++i) {
        Rewards(products[i].listReward, "IAPConfig", fmt::format("listIAP[{}].listReward", i));
        Item(products[i].rewardPerDay, "IAPConfig", At("listIAP", i, "rewardPerDay"));
    }
    const auto& endless = config.GetEndlessConfig().GetListReward();
    for (size_t i = 0; i < endless.size(); ++i)
        Item(endless[i].reward, "EndlessRewardConfig", At("listEndlessReward", i, "reward"));
}

// Works out two bounds from the group sizes, without drawing anything. fixedMost is compared with
// the stock size as an upper limit and total as a lower one. For example, 3 boosters, 3 training
// cards and 1 GoldAds good make both 7; adding 3 ship parts makes 10, which is too many for nine
// slots.
void CheckSupplyShop(UIConfig& config) {
    const char* name = "ItemSupplyShopConfig";
    const auto& groups = config.GetSupplyShopConfig().GetItemSupplyShopConfig();
    // The stock always fills nine slots: what is always offered, plus the spares, whatever the draws.
    int fixedMost = 0, total = 0, videoGoods = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        const auto& group = groups[g];
        Member(group.type, 9, name, At("listItemSupplyShop", g, "type"));
        int n = static_cast<int>(group.listItemSupplyProperties.size());
        for (size_t i = 0; i < group.listItemSupplyProperties.size(); ++i) {
            const auto& good = group.listItemSupplyProperties[i];
            std::string where = fmt::format("listItemSupplyShop[{}].listItemSupplyProperties[{}]", g, i);
            Item(good.itemName, name, where + ".itemName");
            Member(good.TypeCurrency, 3, name, where + ".TypeCurrency");
            // A discount price equal to the cost passes: with a Cost of 100, a CostDiscount of 100
            // is accepted and 101 is refused.
            if (good.Cost < 0 || good.CostDiscount < 0 || good.CostDiscount > good.Cost)
                Fail(name, where + ".Cost", "a price must be 0 or more, and its discount no more than it");
            // This is the currency of the single good, not the type of its group, so goods of any
            // group can count.
            if (good.TypeCurrency == ItemSupplyTypeCurrency::GoldAds)
                ++videoGoods;
        }
        switch (group.type) {
        case ItemSupplyType::BoostersX5:
        case ItemSupplyType::PilotTrainingCard:
        case ItemSupplyType::GoldAds:
            fixedMost += n;
            total += n;
            break;
        // These goods help to fill the stock but are not held to be always offered, so they raise
        // only the total.
        case ItemSupplyType::ClassicBox:
        case ItemSupplyType::FreeRevive:
            total += n;
            break;
        // Adds one slot however many goods there are: groups of 2 and of 5 both add 1, and a group
        // of one adds none.
        case ItemSupplyType::Gold:
            if (n >= 2)
                fixedMost += 1;
            break;
        // Counts all or nothing: a group of 2 adds to neither sum, a group of 3 adds 3 to both.
        case ItemSupplyType::ShipParts:
            if (n >= 3) {
                fixedMost += n;
                total += n;
            }
            break;
        default:
            break;
        }
    }
    if (fixedMost > kStockSize)
        Fail(name, "listItemSupplyShop", "more goods are always offered than the stock has slots");
    if (total < kStockSize)
        Fail(name, "listItemSupplyShop", "too few goods to fill the stock");
    // The slot is a position counted from 0, so the total has to be greater than it for the slot
    // to be filled.
    if (videoGoods > 0 && total <= kVideoSlot)
        Fail(name, "listItemSupplyShop", "too few goods for the video slot");
}

} // namespace

// The first error ends the run, so later assets stay unchecked until it is mended. The item lists
// come before the upgrade table, which needs their pictures, and the upgrade table before the
// levels, which look up its pieces.
void ConfigCheck::Check(UIConfig& config) {
    CheckItems(config);
    CheckUpgrade(config);
    CheckLevels(config);
    CheckLootBoxes(config);
    CheckBuffsAndBoosters(config);
    CheckCalendarAndTraining(config);
    CheckUnlocks(config);
    CheckQuestsProductsEndless(config);
    CheckSupplyShop(config);
}
