/*
 * Builds the skill list once at Start and opens the detail popup when a cell asks for it. Each
 * cell gets this controller as its listener, and its GetMore_OnClick comes back through
 * ShowDetailTraining.
 */
#include "progression/training/PilotTrainingController.h"

#include "core/EventDispatcher.h"
#include "data/config/UIConfig.h"
#include "progression/training/ItemTraining.h"
#include "progression/training/PopupDetailTraining.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

void PilotTrainingController::Start() {
    if (popupDetail)
        popupDetail->gameObject()->SetActive(false);
    LoadContentView();
    EventDispatcher::Instance()->RegisterListener(
        EventID::UpdateUI, EventDispatcher::Callback(this, &PilotTrainingController::RefreshUI));
}

// Appends cells without removing earlier ones, so a second call would double the list.
void PilotTrainingController::LoadContentView() {
    const engine::Template* cell = engine::Templates::Load(templateItemTraining);
    if (!cell || !listTraining)
        return;
    const UpgradeConfig& upgrades = UIConfig::Instance().GetUpgradeConfig();
    // The index runs over listTraining, so GetSumSkill must not exceed that list's size.
    for (int i = 0; i < upgrades.GetSumSkill(); ++i) {
        auto* item = engine::Instantiate(*cell, listTraining->transform())->GetComponent<ItemTraining>();
        if (!item)
            continue;
        item->SetListener(this);
        item->InitContentWithId(upgrades.inventUpgrade.listTraining[i].id);
    }
}

void PilotTrainingController::ShowDetailTraining(int id) {
    if (!popupDetail)
        return;
    popupDetail->gameObject()->SetActive(true);
    popupDetail->SetContentView(id);
}
