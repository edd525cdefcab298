#pragma once

#include <string_view>

// The analytics record of the level in play: the boosters it used. The kill hook counts nothing.
class AnalyticInGame {
public:
    bool booster_gunupgrade = false;
    bool booster_shield = false;
    bool booster_overload = false;

    void KillEnemy(std::string_view /*enemyName*/) {}
};
