#pragma once

#include <span>
#include <string>
#include <vector>

// What a scaled boss or mini-boss reads of the boss-scaling table: its row's name and the stems of
// its stats (each read as stem + "_min" and stem + "_max"). The behaviours declare theirs once, so the
// load-time check and the fight read the same list.
struct BossScalingKeys {
    std::string bossName;
    std::vector<std::string> stems;

    // Every table a behaviour has declared, in declaration order.
    static const std::vector<BossScalingKeys>& Declared();
    static void Declare(BossScalingKeys keys);
};
