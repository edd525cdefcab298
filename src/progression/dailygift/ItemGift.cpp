/*
 * Draws one day's card of the daily gift. SetContent fills in the day, reward and amount from the
 * config row, while the three SetView methods choose the claimable, taken or upcoming look through
 * SetLook. The two groups set different properties, so either can be called again without undoing
 * the other.
 */
#include "progression/dailygift/ItemGift.h"

#include "core/LocalizationManager.h"
#include "core/UILocalization.h"
#include "data/config/UIConfig.h"
#include "progression/quests/QuestDescription.h"
#include "shell/widgets/UIKit.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

#include <fmt/format.h>

using namespace engine;

// Boost amounts are multipliers and get an "x" before the number; other rewards show the plain
// number.
std::string ItemGift::AmountText(ITEM_NAME item, float amount) {
    bool boost = item == ITEM_NAME::GOLD_BOOST || item == ITEM_NAME::SHIELD_BOOST ||
                 item == ITEM_NAME::DAMAGE_BOOST || item == ITEM_NAME::OVERLOAD_BOOST;
    return (boost ? "x" : "") + QuestDescription::Number(amount);
}

void ItemGift::SetContent(int day) {
    // A day without a config row leaves the card as it was.
    const DailyGiftCFG* row = UIConfig::Instance().GetDailyGiftConfig().GetGiftConfig(day);
    if (!row)
        return;
    if (lb_Day) {
        std::string format = UILocalization::Instance()
                                 ? UILocalization::Instance()->GetLocalizedValue(row->strDay, lb_Day.get())
                                 : row->strDay;
        // Days count from 0 here but from 1 for the player, so day 0 is shown as 1.
        lb_Day->setText(Localization::LocalizationManager::Format(format, day + 1));
    }
    const ItemConfig& items = UIConfig::Instance().GetItemConfig();
    if (img_Slot)
        img_Slot->setSprite(items.GetSpriteBgItem(row->nameReward));
    if (img_Reward)
        img_Reward->setSprite(items.GetSpriteItemWithName(row->nameReward));
    if (lb_Name)
        UIKit::ShowItemName(lb_Name.get(), row->nameReward);
    bool piece = row->nameReward == ITEM_NAME::PIECE;
    if (img_peice)
        img_peice->gameObject()->SetActive(piece);
    if (lb_Sum) {
        // Only non-piece rewards get this fixed size; a piece keeps the label's present one.
        if (!piece)
            if (auto* rect = dynamic_cast<RectTransform*>(lb_Sum->transform()))
                rect->setSizeDelta({60, 36.4f});
        lb_Sum->setText(AmountText(row->nameReward, row->sumReward));
    }
    if (objTimer)
        objTimer->SetActive(false);
}

// A null frame keeps the present one. The taken cover gets its sprite only when shown, and an
// order above 1 also moves the card behind its siblings in the child list.
void ItemGift::SetLook(const std::string* frame, bool taken, Color dayColor, bool effect, int order) {
    if (img_Item && frame)
        img_Item->setSprite(*frame);
    if (img_Cover) {
        img_Cover->gameObject()->SetActive(taken);
        if (taken)
            img_Cover->setSprite(spFinish);
    }
    if (lb_Day)
        lb_Day->color = dayColor;
    if (fxCurDay)
        fxCurDay->SetActive(effect);
    sortOrder = order;
    if (order > 1)
        transform()->SetAsLastSibling();
}

void ItemGift::SetViewAbleClaim() {
    SetLook(&spAbleClaim, false, kClaimableDayColor, true, 2);
}

// Passes no frame, so the card keeps the one it had under the finish cover.
void ItemGift::SetViewFinish() {
    SetLook(nullptr, true, Color::white(), false, 1);
}

void ItemGift::SetViewNextGift() {
    SetLook(&spNormal, false, Color::white(), false, 1);
}
