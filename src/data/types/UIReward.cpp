/*
 * Builds a reward, swapping the generic PIECE for a random ship's own piece; the amount stays as
 * given.
 */
#include "data/types/UIReward.h"

#include "data/config/UIConfig.h"

#include "engine/loop/Random.h"

UIReward::UIReward(ITEM_NAME item, float sum) : itemReward(item), sumReward(sum) {
    if (item != ITEM_NAME::PIECE)
        return;
    const UpgradeConfig& upgrades = UIConfig::Instance().GetUpgradeConfig();
    int ship = engine::Random::Range(0, upgrades.GetSumShip());
    // Without a row the item stays PIECE.
    if (const UpgradeShip* row = upgrades.GetShipConfig(ship))
        itemReward = row->itemNamePieceForUpgrade;
}
