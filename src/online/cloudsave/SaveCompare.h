#pragma once

// What the comparison dialog shows of one save.
struct SaveCompare {
    int maxCampainLevel = 0;
    int gold = 0;
    int crystal = 0;
    int shipUnlockedCount = 0;
    int totalShipUpgradeLevel = 0;
    int syncTime = 0;
};
