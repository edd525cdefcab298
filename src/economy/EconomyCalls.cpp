/*
 * Turns a reward into the whole number to grant: 3 of a buff whose leftHour is 2 give 6, while
 * goods without a buff config keep their amount.
 */
#include "economy/EconomyCalls.h"

#include "data/config/UIConfig.h"
#include "data/types/UIReward.h"

namespace EconomyCalls {

int GrantedAmount(const UIReward& reward) {
    int amount = static_cast<int>(reward.sumReward);
    if (const BuffItem* buff = UIConfig::Instance().GetBuffConfig().GetConfig(reward.itemReward))
        amount = static_cast<int>(amount * buff->leftHour);
    return amount;
}

} // namespace EconomyCalls
