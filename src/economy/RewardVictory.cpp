/*
 * Shows one reward in a result popup and animates its gold when a bonus is paid. SetContent writes
 * the icon, name and amount and stores the amount in goldReward. BonusGold reads that field both
 * for the payment and for the target of the count-up, so SetContent must come first.
 * ShowEffDoubleGold only changes the displayed number, while goldReward keeps the base amount.
 */
#include "economy/RewardVictory.h"

#include "core/EventDispatcher.h"
#include "data/config/UIConfig.h"
#include "data/types/PlayerEvents.h"
#include "shell/widgets/UIKit.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"

#include <algorithm>
#include <string>

using namespace engine;

bool RewardVictory::HasPieceBadge(ITEM_NAME item) {
    switch (item) {
    case ITEM_NAME::VALIANT_PIECES:
    case ITEM_NAME::SPITFIRE_PIECES:
    case ITEM_NAME::REDTAIL_PIECES:
    case ITEM_NAME::FIZARD_PIECES:
    case ITEM_NAME::CRYO_PIECES:
    case ITEM_NAME::CORVUS_PIECES:
        return true;
    default:
        return false;
    }
}

void RewardVictory::ShowAmount(float amount) {
    // Rounded half to even, as every amount on the screens.
    if (lb_Sumvalue)
        lb_Sumvalue->setText(std::to_string(Mathf::RoundToInt(amount)));
}

void RewardVictory::SetContent(ITEM_NAME reward, float sumVal, GOLD_REWARD rowKind) {
    goldRw = rowKind;
    ShowAmount(sumVal);
    if (img_Content)
        img_Content->setSprite(UIConfig::Instance().GetItemConfig().GetSpriteItemWithName(reward));
    goldReward = sumVal;
    // Two gold cells side by side say which gold each is: what was picked up, and the level's reward.
    if (lb_name && reward == ITEM_NAME::GOLD_SMALL_AMOUNT)
        UIKit::ShowKey(lb_name.get(),
                       rowKind == GOLD_REWARD::COLLECT ? "txt_gold_collected" : "txt_gold_reward");
    else if (lb_name)
        UIKit::ShowItemName(lb_name.get(), reward);
    if (img_peice)
        img_peice->gameObject()->SetActive(HasPieceBadge(reward));
}

// The player is paid before the routine starts, so the gold doesn't depend on the count-up
// finishing. A cell of 250 pays 250 more and counts to 500 with isX2, otherwise it pays 125 and
// counts to 375.
void RewardVictory::BonusGold(bool isX2, GOLD_REWARD) {
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    float target = 0;
    if (isX2) {
        if (player)
            player->AddGold(goldReward, false);
        EventDispatcher::Publish(
            CurrencyEarned{CurrencyEarned::From::Bonus, false, static_cast<int>(goldReward)});
        target = 2 * goldReward;
    } else {
        if (player)
            player->AddGold(goldReward * 0.5f, false);
        target = 1.5f * goldReward;
    }
    StartRoutine(ShowEffDoubleGold(target));
}

Routine RewardVictory::ShowEffDoubleGold(float goldTarget) {
    co_await WaitForSeconds(kCountDelay);
    if (fxDoubleGold)
        fxDoubleGold->SetActive(true);
    if (animation)
        animation->Play(kDoubleIntro);
    float current = goldReward;
    do {
        // The clamp makes the last step land exactly on the target, which ends the loop: 250 to
        // 500 shows 350, 450, 500. The inner max keeps the upper bound from falling below the
        // lower one, which std::clamp doesn't allow.
        current = std::clamp(current + kCountStep, 0.0f, std::max(goldTarget, 0.0f));
        ShowAmount(current);
        co_await WaitForSeconds(kCountInterval);
    } while (goldTarget > current);
}
