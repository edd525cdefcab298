/*
 * Flattens the unlock rows into a map from feature to level, which both queries read.
 */
#include "data/config/UnlockProgConfig.h"

#include "core/Static.h"

UnlockProgConfig::UnlockProgConfig(InventUnLockProgress asset) : _inventUnlock(std::move(asset)) {
    // Each feature is listed in one row; should it appear twice, its first level stays.
    for (const auto& row : _inventUnlock.listUnlockConfig)
        for (UNLOCK_PROGRESS feature : row.listUnlock)
            dicUnlockLevel.emplace(feature, row.level);
}

bool UnlockProgConfig::CheckAbleUnlockProgression(UNLOCK_PROGRESS unlProg, int curLevel) const {
    auto it = dicUnlockLevel.find(unlProg);
    // A feature without a level fails this test instead of counting as open from level 0, the
    // value GetLevelUnlockProgress reports for it.
    if (it != dicUnlockLevel.end() && curLevel >= it->second)
        return true;
    return Static::isUnlockAll;
}

int UnlockProgConfig::GetLevelUnlockProgress(UNLOCK_PROGRESS unlProg) const {
    auto it = dicUnlockLevel.find(unlProg);
    return it == dicUnlockLevel.end() ? 0 : it->second;
}
