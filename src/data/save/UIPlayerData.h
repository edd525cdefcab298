#pragma once

#include "data/save/OwnedSkill.h"

#include <array>
#include <vector>

// The play state's record of a run: the older pilot skills, kept in the user-data map.
class UIPlayerData {
public:
    // Reads the owned skills from the map.
    UIPlayerData();

    std::vector<OwnedSkill> listSkill;
    std::array<int, 4> arrHisQuestInGame{1, 1, 1, 1};
    std::array<int, 4> arrHisQuestOutGame{1, 1, 1, 1};

    void LoadUserData() { GetSkill(); }
    void UpdateData() { SaveSkill(); }
    void SaveSkill();
    // Appends, for each skill row of the upgrade table whose key is in the map, the stored skill.
    void GetSkill();
};
