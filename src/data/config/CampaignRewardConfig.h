#pragma once

#include "core/ItemName.h"
#include "data/types/UIReward.h"

#include <vector>

class LevelConfig;

// What a campaign level pays: the preview before playing and the extras of a first 2-star or 3-star
// win. The rules are code; only the piece item and its count per level come from the level table.
class CampaignRewardConfig {
public:
    CampaignRewardConfig() = default;
    explicit CampaignRewardConfig(const LevelConfig* levels) : levels_(levels) {}

    // The 2-star piece item of the level last passed to GetRewardLevel2 or GetAllRewardLevel2, which
    // GetRewardEndGame2 pays.
    ITEM_NAME rwPeiceSlot2 = ITEM_NAME::VALIANT_PIECES;

    // Crystals, gold or pieces by level kind (boss, mini-boss, normal); 0 for any other item.
    float GetSumRewardFromLevel2(int level, ITEM_NAME itemName) const;
    // What the level still pays, by the best result stored so far.
    std::vector<UIReward> GetRewardLevel2(int level);
    // Everything the level can pay.
    std::vector<UIReward> GetAllRewardLevel2(int level);
    // The extras of a result just stored; with isGetListReward a 3-star list is given even when it is
    // not the first 3-star win.
    std::vector<UIReward> GetRewardEndGame2(int star, int level, bool isGetListReward);

private:
    void RememberPiece(int level);
    UIReward Crystals(int level) const;
    UIReward Piece(int level) const;
    UIReward Gold(int level) const;
    // Levels 1 to 3 pay two boosters of the kind that level teaches.
    static UIReward StarterBoosters(int level);

    const LevelConfig* levels_ = nullptr;
};
