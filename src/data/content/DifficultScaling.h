#pragma once

#include "core/MobBehaviorDifficult.h"
#include "data/content/Difficult.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

// The balance asset "Data/DifficultScaling": enemy behaviour base values, endless growth, wave gold,
// ship power factors, the boss difficulty range and the difficulty tables. Each field is stored
// under its own name; a field the asset leaves out keeps the value of a freshly made asset.
class DifficultScaling {
public:
    float initialSpeed = 3.5f;
    float diveAcceleration = 4;
    int maxDiveNumber = 1;
    float diveCoolDown = 9;
    float turnRate = 30;
    float bulletSpeed = 2.5f;
    int maxBulletNumber = 1;
    float bulletCoolDown = 8;
    float stalkCoolDown = 0.75f;
    float stalkAccel = 4;
    float fastAsteroidSpeed = 10;
    float endlessScaleFactor = 1.1f;
    float endlessFirstWaveDif = 350;
    float baseShipPower = 350;
    int hoarderWaveGold = 108;
    int bossWaveGold = 96;
    int miniBossWaveGold = 84;
    int eliteWaveGold = 72;
    int normalWaveGold = 60;
    int easierWaveAmount = 5;
    std::vector<int> upgradeShipBaseGolds;
    std::vector<int> shipUpgradeKs;
    float upgradeAmount = 0.343f;
    float evolvePower = 0.5f;
    float baseMod = 0.65f;
    float maxMod = 1.35f;
    float modChange = 0.35f;
    float minBossDifficult = 70;
    float maxBossDifficult = 4241;
    std::vector<Difficult> difficults;                       // ascending by level and by difficulty
    std::vector<MobBehaviorDifficult> mobBehaviorDifficults; // ascending by difficulty

    // A value of the wrong kind is a content error naming the asset and the field.
    static DifficultScaling FromJson(const nlohmann::json& asset, const std::string& assetName);
    nlohmann::json ToJson() const;
};
