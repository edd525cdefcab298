/*
 * Turns the quest lists into ladders keyed by condition name and picks a rung from the player's
 * finish count. The constructor fills the map once; the queries go through Ladder, and those that
 * follow progress read the count from GameData at each call.
 */
#include "data/config/IQuestConfig.h"

#include "core/Static.h"
#include "data/GameData.h"
#include "data/types/QuestConditions.h"

#include <algorithm>

namespace {
// Without game data or a save the count is 0, which puts every quest on its first rung.
int FinishCount(const std::string& quest_mode, const std::string& quest_type) {
    GameData* data = GameData::Instance();
    if (!data || !data->dataKeeper)
        return 0;
    return data->dataKeeper->GetFinishQuestCount(quest_mode, quest_type);
}
} // namespace

IQuestConfig::IQuestConfig(InventoryQuest asset) : _questConfig(std::move(asset)) {
    // The order must match the QUEST_TYPE2 numbers, because the index is cast to the kind.
    const std::vector<QuestConditionConfig>* lists[kQuestType2Count] = {
        &_questConfig.cfgkillingQuest, &_questConfig.cfgSpendQuest,     &_questConfig.cfgPerformanceQuest,
        &_questConfig.cfgItemQuest,    &_questConfig.cfgDiversityQuest, &_questConfig.cfgBossQuest,
        &_questConfig.cfgAdsQuest,     &_questConfig.cfgLoginQuest};
    for (int kind = 0; kind < kQuestType2Count; ++kind)
        for (const QuestConditionConfig& row : *lists[kind]) {
            std::string_view name = QuestConditions::Name(static_cast<QUEST_TYPE2>(kind), row.type);
            if (!name.empty())
                dicAllQuest[std::string(name)] = row.listConfigReward;
        }
}

const std::vector<QuestReward>* IQuestConfig::Ladder(std::string_view quest_type) const {
    auto it = dicAllQuest.find(quest_type);
    // An empty ladder counts as none, which keeps the size() - 1 in RungIndex from wrapping round.
    return it == dicAllQuest.end() || it->second.empty() ? nullptr : &it->second;
}

bool IQuestConfig::HasLadder(std::string_view quest_type) const {
    return Ladder(quest_type) != nullptr;
}

size_t IQuestConfig::RungIndex(const std::vector<QuestReward>& ladder, const std::string& quest_mode,
                               const std::string& quest_type) {
    // A negative count would turn huge in the cast and land on the last rung. In a ladder of 3,
    // counts 0, 1 and 2 give those rungs and 5 gives rung 2.
    int count = std::max(0, FinishCount(quest_mode, quest_type));
    return std::min(static_cast<size_t>(count), ladder.size() - 1);
}

float IQuestConfig::GetValueTargetQuest(const std::string& quest_mode, const std::string& quest_type,
                                        bool isRandom) const {
    const auto* ladder = Ladder(quest_type);
    if (!ladder)
        return 0;
    size_t index = isRandom ? static_cast<size_t>(Static::rng.Next(0, static_cast<int>(ladder->size())))
                            : RungIndex(*ladder, quest_mode, quest_type);
    return (*ladder)[index].sumValQuest;
}

const QuestReward* IQuestConfig::GetRewardQuest(const std::string& quest_mode,
                                                const std::string& quest_type) const {
    const auto* ladder = Ladder(quest_type);
    return ladder ? &(*ladder)[RungIndex(*ladder, quest_mode, quest_type)] : nullptr;
}

bool IQuestConfig::IsHasNextLevelQuest(const std::string& quest_mode, const std::string& quest_type) const {
    const auto* ladder = Ladder(quest_type);
    // Uses the raw count, not the lowered index: with 3 rungs, 2 claims give true and 3 give
    // false.
    return ladder && FinishCount(quest_mode, quest_type) < static_cast<int>(ladder->size());
}
