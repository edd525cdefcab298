/*
 * Copies pilot skills between listSkill and the user-data map behind GameData. Each skill is
 * spread over four flat keys, built by putting the skill's name into a key pattern. Loading walks
 * the upgrade table rather than the map, so a stored skill without a table row is not loaded.
 */
#include "data/save/UIPlayerData.h"

#include "data/GameData.h"
#include "data/config/UIConfig.h"

#include <string>

namespace {

const char* SkillName(PILOT_SKILL skill) {
    // Indexed by the enumerator's number, so the order must follow PILOT_SKILL; a value outside 0
    // to 4 gives the empty text.
    static const char* names[] = {"GUNNERY", "MISSILE", "OVERLOAD", "SHIELD", "MAGNET"};
    int index = static_cast<int>(skill);
    return index >= 0 && index < 5 ? names[index] : "";
}

std::string Key(const char* pattern, PILOT_SKILL skill) {
    std::string key = pattern;
    // The pattern must contain "@?@": without it find gives npos and replace throws
    // std::out_of_range. Only the first occurrence is replaced.
    key.replace(key.find("@?@"), 3, SkillName(skill));
    return key;
}

} // namespace

UIPlayerData::UIPlayerData() {
    GetSkill();
}

void UIPlayerData::SaveSkill() {
    GameData* data = GameData::Instance();
    if (!data)
        return;
    for (const OwnedSkill& skill : listSkill) {
        data->AddValue(Key(OwnedSkill::KEY_STORE_SKILL, skill.nameSkill), skill.idSkill);
        data->AddValue(Key(OwnedSkill::KEY_STORE_LEVEL_SKILL, skill.nameSkill), skill.level);
        data->AddValue(Key(OwnedSkill::KEY_STORE_NUM_UPGRADE, skill.nameSkill), skill.num_upgrade);
        data->AddValue(Key(OwnedSkill::KEY_STORE_POWER_SKILL, skill.nameSkill), skill.power);
    }
}

void UIPlayerData::GetSkill() {
    GameData* data = GameData::Instance();
    if (!data)
        return;
    const UpgradeConfig& upgrades = UIConfig::Instance().GetUpgradeConfig();
    for (const auto& [id, row] : upgrades.dicTrainConfig()) {
        // This one key decides whether the skill is owned; the other three may be missing and then
        // read as 0.
        if (!data->NodeHasKey(Key(OwnedSkill::KEY_STORE_SKILL, row.nameSkill)))
            continue;
        OwnedSkill skill;
        skill.nameSkill = row.nameSkill;
        skill.level = data->GetNodeIntValue(Key(OwnedSkill::KEY_STORE_LEVEL_SKILL, row.nameSkill), 0);
        skill.num_upgrade = data->GetNodeIntValue(Key(OwnedSkill::KEY_STORE_NUM_UPGRADE, row.nameSkill), 0);
        skill.power = data->GetNodeFloatValue(Key(OwnedSkill::KEY_STORE_POWER_SKILL, row.nameSkill), 0);
        // The id comes from the current table, not from the stored value.
        skill.idSkill = upgrades.GetIdSkillFromName(row.nameSkill);
        listSkill.push_back(skill);
    }
}
