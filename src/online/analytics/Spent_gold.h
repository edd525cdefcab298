#pragma once

// What gold was spent on, as the analytics report it.
enum class Spent_gold {
    upgrade = 0,
    booster = 1,
    supplyshop_boosters = 2,
    supplyshop_classic_box = 3,
    supplyshop_free_revive = 4
};
