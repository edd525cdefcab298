/*
 * Converts quest kinds to and from their names through one table whose positions are the
 * enumeration's numbers, so an entry out of order would mislabel kinds in both directions.
 */
#include "data/types/QuestType2.h"

#include <array>

namespace {
constexpr std::array<std::string_view, kQuestType2Count> kNames = {
    "KILLER", "SPEND", "PERFORMANCE", "ITEM", "DIVERSITY", "BOSSKILLER", "ADS", "LOGIN"};
}

std::string ToString(QUEST_TYPE2 kind) {
    int index = static_cast<int>(kind);
    return index >= 0 && index < kQuestType2Count ? std::string(kNames[index]) : std::string();
}

std::optional<QUEST_TYPE2> ParseQuestType2(std::string_view name) {
    for (int i = 0; i < kQuestType2Count; ++i)
        if (kNames[i] == name)
            return static_cast<QUEST_TYPE2>(i);
    return std::nullopt;
}
