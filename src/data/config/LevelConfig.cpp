/*
 * Finds a level's row by position: level 1 reads index 0.
 */
#include "data/config/LevelConfig.h"

const LevelCfg* LevelConfig::GetConfig(int level) const {
    if (level < 1 || level > GetLevelCount())
        return nullptr;
    return &_levelInvent.listLevelConfig[level - 1];
}
