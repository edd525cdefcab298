/*
 * Works out campaign rewards from the level number, the level table and the stars stored by the
 * save keeper. Both preview methods first remember the level's piece item, which Piece() then
 * pays, so a preview of the same level must come before GetRewardEndGame2. Levels from 4 up pay
 * crystals where levels 1 to 3 pay boosters.
 */
#include "data/config/CampaignRewardConfig.h"

#include "data/GameData.h"
#include "data/config/LevelConfig.h"
#include "data/content/Formula.h"

namespace {

enum class LevelKind { Normal, MiniBoss, Boss };

LevelKind LevelKindOf(int level) {
    // Multiples of 8 are also multiples of 4, so the boss test must come first: 16 is a boss
    // level, 12 a mini-boss.
    if (level % 8 == 0)
        return LevelKind::Boss;
    if (level % 4 == 0)
        return LevelKind::MiniBoss;
    return LevelKind::Normal;
}

} // namespace

float CampaignRewardConfig::GetSumRewardFromLevel2(int level, ITEM_NAME itemName) const {
    // The kind's order is used as a number, so reordering the enum changes the amounts: normal,
    // mini-boss and boss give 1, 2, 3 crystals and 0, 2000, 3000 gold.
    int kind = static_cast<int>(LevelKindOf(level));
    switch (itemName) {
    case ITEM_NAME::CRYSTAL_SMALL_AMOUNT:
        return static_cast<float>(1 + kind);
    case ITEM_NAME::GOLD_SMALL_AMOUNT:
        return kind == 0 ? 0.0f : static_cast<float>(1000 + 1000 * kind);
    case ITEM_NAME::PIECE: {
        const LevelCfg* row = levels_ ? levels_->GetConfig(level) : nullptr;
        // A count of 0 in the table means "use the rule", not "pay nothing".
        if (row && row->sumReward != 0)
            return static_cast<float>(row->sumReward);
        return static_cast<float>(1 + kind);
    }
    default:
        return 0;
    }
}

void CampaignRewardConfig::RememberPiece(int level) {
    // A level without a row leaves the previously remembered piece in place.
    const LevelCfg* row = levels_ ? levels_->GetConfig(level) : nullptr;
    if (row)
        rwPeiceSlot2 = row->rwPeice2Star;
}

UIReward CampaignRewardConfig::Crystals(int level) const {
    return UIReward(ITEM_NAME::CRYSTAL_SMALL_AMOUNT,
                    GetSumRewardFromLevel2(level, ITEM_NAME::CRYSTAL_SMALL_AMOUNT));
}

UIReward CampaignRewardConfig::Piece(int level) const {
    return UIReward(rwPeiceSlot2, GetSumRewardFromLevel2(level, ITEM_NAME::PIECE));
}

UIReward CampaignRewardConfig::Gold(int level) const {
    return UIReward(ITEM_NAME::GOLD_SMALL_AMOUNT, static_cast<float>(Formula::LevelReward(level)));
}

UIReward CampaignRewardConfig::StarterBoosters(int level) {
    ITEM_NAME booster = level == 1   ? ITEM_NAME::DAMAGE_BOOST
                        : level == 2 ? ITEM_NAME::OVERLOAD_BOOST
                                     : ITEM_NAME::SHIELD_BOOST;
    return UIReward(booster, 2);
}

std::vector<UIReward> CampaignRewardConfig::GetRewardLevel2(int level) {
    RememberPiece(level);
    switch (GameData::Keeper()->GetStarRatingByLevel(level)) {
    case 0: {
        std::vector<UIReward> list = {Gold(level)};
        // Asks for the 3-star list without a first win: with no 2-star result stored, level 5
        // shows gold, piece and crystals.
        auto extras = GetRewardEndGame2(3, level, true);
        list.insert(list.end(), extras.begin(), extras.end());
        return list;
    }
    case 1:
        if (level >= 4)
            return {Piece(level), Crystals(level)};
        if (level >= 1)
            return {Piece(level), StarterBoosters(level)};
        return {Piece(level)};
    case 2:
        if (level >= 4)
            return {Crystals(level)};
        if (level >= 1)
            return {StarterBoosters(level)};
        return {};
    default:
        return {};
    }
}

std::vector<UIReward> CampaignRewardConfig::GetAllRewardLevel2(int level) {
    RememberPiece(level);
    if (level >= 4)
        return {Gold(level), Piece(level), Crystals(level)};
    if (level >= 1)
        return {Gold(level), Piece(level), StarterBoosters(level)};
    return {Gold(level), Piece(level)};
}

std::vector<UIReward> CampaignRewardConfig::GetRewardEndGame2(int star, int level, bool isGetListReward) {
    // The counts must already include the result just stored, so a count of 1 marks the first such
    // win and a repeat, at 2, pays nothing.
    int threes = GameData::Keeper()->GetStarRatingCountByLevel(level, 3);
    int twos = GameData::Keeper()->GetStarRatingCountByLevel(level, 2);
    if (star == 2)
        return threes == 0 && twos == 1 ? std::vector<UIReward>{Piece(level)} : std::vector<UIReward>{};
    if (star != 3 || (threes != 1 && !isGetListReward))
        return {};
    // A first 3-star win that skipped the 2-star step pays the 2-star piece too.
    std::vector<UIReward> list;
    if (twos == 0)
        list.push_back(Piece(level));
    if (level >= 4)
        list.push_back(Crystals(level));
    else if (level >= 1)
        list.push_back(StarterBoosters(level));
    return list;
}
