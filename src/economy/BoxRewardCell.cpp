/*
 * Fills a prebuilt reward cell from a UIReward by reaching its parts through child indices, so the
 * order of children in the cell's template is the contract. Fill finds the cell's parts with
 * Child, writes the pictures, the amount and the name, then switches markers, frames and glows,
 * and wires the press area last. A missing part is skipped and the rest is still filled.
 */
#include "economy/BoxRewardCell.h"

#include "data/config/UIConfig.h"
#include "economy/EconomyCalls.h"
#include "progression/buffs/BuffTooltip.h"
#include "shell/widgets/UIKit.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

#include <fmt/format.h>

using namespace engine;
using EconomyCalls::SetShown;

namespace {
// Gives null for a null parent as well as for an index past the last child, so lookups can be
// chained: without a background, Child(background, 0) is null too.
GameObject* Child(GameObject* go, int i) {
    return go && i < go->transform()->childCount() ? go->transform()->GetChild(i)->gameObject() : nullptr;
}
} // namespace

bool BoxRewardCell::ShowsPieceMarker(ITEM_NAME item) {
    switch (item) {
    case ITEM_NAME::VALIANT_PIECES:
    case ITEM_NAME::SPITFIRE_PIECES:
    case ITEM_NAME::REDTAIL_PIECES:
    case ITEM_NAME::PROXIMO_PIECES:
    case ITEM_NAME::FIZARD_PIECES:
    case ITEM_NAME::CRYO_PIECES:
    case ITEM_NAME::CORVUS_PIECES:
    case ITEM_NAME::TEMPEST_PIECES:
        return true;
    default:
        return false;
    }
}

void BoxRewardCell::Fill(GameObject* cell, const UIReward& reward, GameObject* pressArea, int id,
                         std::function<void(int)> showTip) {
    if (!cell)
        return;
    GameObject* background = Child(cell, 0);
    if (auto* image = background ? background->GetComponent<Image>() : nullptr)
        image->setSprite(UIConfig::Instance().GetLootBoxConfig().GetBGReward(reward.itemReward));
    if (GameObject* icon = Child(background, 0))
        if (auto* image = icon->GetComponent<Image>())
            image->setSprite(UIConfig::Instance().GetItemConfig().GetSpriteItemWithName(reward.itemReward));
    if (GameObject* amount = Child(cell, 2))
        if (auto* text = amount->GetComponent<Text>())
            text->setText(fmt::format("{}", reward.sumReward));
    if (GameObject* name = Child(cell, 8))
        if (auto* text = name->GetComponent<Text>())
            UIKit::ShowItemName(text, reward.itemReward);
    SetShown(Child(cell, 1), ShowsPieceMarker(reward.itemReward));
    SetShown(Child(cell, 3), false);
    // Both flags are written on every fill, true or false, so a cell that showed an EPIC reward
    // and is refilled with a RARE one loses the old frame and glow.
    bool epic = reward.itemType == ITEM_TYPE::EPIC;
    bool rare = reward.itemType == ITEM_TYPE::RARE;
    SetShown(Child(background, 1), epic);
    SetShown(Child(cell, 6), epic);
    SetShown(Child(background, 2), rare);
    SetShown(Child(cell, 7), rare);
    if (auto* press = pressArea ? pressArea->GetComponent<BuffTooltip>() : nullptr)
        press->SetDelegateEvent(std::move(showTip), nullptr, id);
}
