#pragma once

#include <optional>
#include <string>
#include <string_view>

// The quest kinds. The quest file stores the member's exact name.
enum class QUEST_TYPE2 {
    KILLER = 0,
    SPEND = 1,
    PERFORMANCE = 2,
    ITEM = 3,
    DIVERSITY = 4,
    BOSSKILLER = 5,
    ADS = 6,
    LOGIN = 7
};

inline constexpr int kQuestType2Count = 8;

// "KILLER" for KILLER; the empty text outside the enumeration.
std::string ToString(QUEST_TYPE2 kind);
// The member with exactly that name, or none.
std::optional<QUEST_TYPE2> ParseQuestType2(std::string_view name);
