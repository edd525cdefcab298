#pragma once

#include "data/config/InventoryQuest.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The quest ladders by condition name. The rung a quest stands on is the number of times a quest of its
// kind and condition has been claimed, kept in the player's save.
class IQuestConfig {
public:
    IQuestConfig() = default;
    explicit IQuestConfig(InventoryQuest asset);

    InventoryQuest _questConfig;
    std::map<std::string, std::vector<QuestReward>, std::less<>> dicAllQuest;

    // The current rung's target; 0 when the condition has no ladder. With isRandom a rung drawn at random.
    float GetValueTargetQuest(const std::string& quest_mode, const std::string& quest_type,
                              bool isRandom) const;
    // The current rung; null when the condition has no ladder.
    const QuestReward* GetRewardQuest(const std::string& quest_mode, const std::string& quest_type) const;
    bool IsHasNextLevelQuest(const std::string& quest_mode, const std::string& quest_type) const;
    // Whether the condition has a ladder of at least one rung.
    bool HasLadder(std::string_view quest_type) const;

private:
    const std::vector<QuestReward>* Ladder(std::string_view quest_type) const;
    // The finish count, lowered to the last rung when past the end.
    static size_t RungIndex(const std::vector<QuestReward>& ladder, const std::string& quest_mode,
                            const std::string& quest_type);
};
