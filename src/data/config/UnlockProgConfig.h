#pragma once

#include "data/config/InventUnLockProgress.h"

#include <map>

// The campaign level at which each home feature opens.
class UnlockProgConfig {
public:
    UnlockProgConfig() = default;
    explicit UnlockProgConfig(InventUnLockProgress asset);

    InventUnLockProgress _inventUnlock;
    std::map<UNLOCK_PROGRESS, int> dicUnlockLevel;

    // True when the feature has an unlock level and curLevel reaches it; otherwise the developer switch
    // that opens everything.
    bool CheckAbleUnlockProgression(UNLOCK_PROGRESS unlProg, int curLevel) const;
    // 0 when the feature has none.
    int GetUnlockProgression(UNLOCK_PROGRESS unlProg) const { return GetLevelUnlockProgress(unlProg); }
    int GetLevelUnlockProgress(UNLOCK_PROGRESS unlProg) const;
};
