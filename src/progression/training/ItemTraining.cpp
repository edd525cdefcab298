/*
 * Ties one skill cell to its skill id, which both buttons pass on: one to the player's level-up,
 * the other to the listener's detail popup. The id and the listener must be set before a click can
 * reach the right skill.
 */
#include "progression/training/ItemTraining.h"

#include "data/config/UIConfig.h"
#include "progression/training/PilotTrainingController.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Slider.h"

void ItemTraining::InitContentWithId(int id) {
    idSkill = id;
    const UpgradeTraining* skill = UIConfig::Instance().GetUpgradeConfig().GetSkillConfig(id);
    if (sliderCard && skill)
        sliderCard->setRange(0, static_cast<float>(skill->num_card_to_upgrade));
}

void ItemTraining::SetListener(PilotTrainingController* controller) {
    listener = controller;
}

void ItemTraining::Training_OnClick() {
    if (UIPlayerInfor* player = UIPlayerInfor::Instance())
        player->DoUpLevelSkill(idSkill);
}

void ItemTraining::GetMore_OnClick() {
    if (listener)
        listener->ShowDetailTraining(idSkill);
}
