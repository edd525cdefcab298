#pragma once

#include "progression/quests/QuestKind.h"

// Item quests: power-ups and coins picked up, kills under overload, ships owned, ladders used up.
class QuestItem : public QuestKind<QUEST_ITEM, QUEST_TYPE2::ITEM> {
public:
    explicit QuestItem(bool isNew) { Make(isNew); }
    QuestItem(QUEST_ITEM made, bool isNew) { Make(made, isNew); }

    void NotiPowerUpCollected(const std::any& param);
    void NotiKilledXEnemyWithOverload(const std::any& param);
    void NotiPickGold(const std::any& param);
    void CollectionShipAchievements(const std::any& param);
    void CompleteADailyQuestAchievements(const std::any& param);

protected:
    void RegisterHandlers() override;
};
