/*
 * Draws one rank cell from the learned level of its training: slot, card, next-rank mark and, for
 * the rank 1 cell, the line of the whole row. TabPilotTraining calls UpdateUI on its cells after a
 * rank is learned, and Start does the first drawing. Parts are found by child order, so the order
 * in which the row is built matters.
 */
#include "progression/training/ItemPilotTraining.h"

#include "data/config/UIConfig.h"
#include "progression/training/TabPilotTraining.h"

#include "engine/gui/Image.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {
Image* ImageAt(Transform* parent, int child) {
    return parent && parent->childCount() > child
               ? parent->GetChild(child)->gameObject()->GetComponent<Image>()
               : nullptr;
}
} // namespace

void ItemPilotTraining::Start() {
    UpdateUI();
}

// Fills only the refs that are still empty, so parts assigned beforehand are kept. It runs in
// every UpdateUI, which therefore works even before Start.
void ItemPilotTraining::FindParts() {
    if (!img_slot)
        img_slot = ImageAt(transform(), 0);
    if (!img_traning)
        img_traning = ImageAt(transform(), 1);
    if (!lineRank && transform()->parent() && transform()->parent()->childCount() > 0)
        lineRank = transform()->parent()->GetChild(0);
}

void ItemPilotTraining::UpdateUI() {
    FindParts();
    int learned = TabPilotTraining::GetLevelPilotTraining(tranining_type);
    const PilotTraningConfig* row =
        UIConfig::Instance().GetPilotTrainingConfig().GetTrainingConfig(tranining_type, levelPilot);
    bool open = learned >= levelPilot;
    if (row) {
        if (img_slot)
            img_slot->setSprite(open ? row->spSlotActive : row->spSlotDeActive);
        if (img_traning)
            img_traning->setSprite(open ? row->spItemActive : row->spItemDeActive);
    }
    // With one rank learned, cell 1 is open, cell 2 carries the mark and cell 3 is merely locked.
    if (transform()->childCount() > 2)
        transform()->GetChild(2)->gameObject()->SetActive(!open && levelPilot == learned + 1);
    // The three cells share one line, so only the first paints it. At level 2 the first segment is
    // coloured and the second stays grey.
    if (levelPilot != 1 || !lineRank)
        return;
    Color color = GetColorLineRank(tranining_type);
    Image* first = ImageAt(lineRank.get(), 0);
    Image* second = ImageAt(lineRank.get(), 1);
    if (first)
        first->color = learned >= 2 ? color : kLineGrey;
    if (second)
        second->color = learned >= 3 ? color : kLineGrey;
}

Color ItemPilotTraining::GetColorLineRank(TRANING_TYPE type) {
    switch (type) {
    case TRANING_TYPE::PILOT_GUN:
        return {0.43f, 0.215f, 0.98f, 1};
    case TRANING_TYPE::PILOT_OVERLOAD:
        return {0.3f, 0.13f, 0.55f, 1};
    case TRANING_TYPE::PILOT_SHIELD:
        return {0.13f, 0.3f, 0.55f, 1};
    case TRANING_TYPE::PILOT_MISSILE:
        return {0.43f, 0.09f, 0.09f, 1};
    case TRANING_TYPE::PILOT_WEALTH:
        return {0.09f, 0.67f, 0.19f, 1};
    }
    return {0, 0, 0, 0};
}
