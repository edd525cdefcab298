#pragma once

#include <span>
#include <string_view>

class GameData;
struct BossScalingKeys;

// The cross-references of the content pack, checked once at load so that a fault is reported there,
// naming the file, the record and the key, instead of surfacing mid-level: every formation, enemy and
// drop item a level names exists, every placeholder of a wave's formation is bound, every evolve chain
// ends, slot and entry references are well formed, the levels and ships tables hold records, and the
// difficulty tables can be blended.
class ContentCheck {
public:
    // After the six content tables are loaded.
    static void CheckTables(const GameData& data);
    // After the balance asset and the boss scaling table are loaded.
    static void CheckBalance(const GameData& data);
    // Every table has its row in "bossscaling.txt" with both numbers of each stem; CheckBalance runs
    // it over the tables the boss behaviours declared.
    static void CheckBossScaling(const GameData& data, std::span<const BossScalingKeys> tables);
    // "a.b" with two whole numbers (slot ids, carrier entries, obstacle node pairs).
    static bool ParsePair(std::string_view text, int& first, int& second);
};
