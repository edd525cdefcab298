#pragma once

#include "progression/quests/QuestKind.h"

// Spending quests: gold or crystals spent, ship level-ups, boosters used, the ships' total level.
class QuestSpend : public QuestKind<QUEST_SPEND, QUEST_TYPE2::SPEND> {
public:
    explicit QuestSpend(bool isNew) { Make(isNew); }
    QuestSpend(QUEST_SPEND made, bool isNew) { Make(made, isNew); }

    void NotiSpendGold(const std::any& param);
    void NotiSpendCrystal(const std::any& param);
    void NotiUpgrade(const std::any& param);
    void UseBoosterAchievements(const std::any& param);
    void TotalLevelShipAchivements(const std::any& param);

protected:
    void RegisterHandlers() override;
};
