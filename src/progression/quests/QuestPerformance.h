#pragma once

#include "progression/quests/QuestKind.h"

// Performance quests: levels passed with every wave in time, the star total.
class QuestPerformance : public QuestKind<QUEST_PERFORMANCE, QUEST_TYPE2::PERFORMANCE> {
public:
    explicit QuestPerformance(bool isNew) { Make(isNew); }
    QuestPerformance(QUEST_PERFORMANCE made, bool isNew) { Make(made, isNew); }

    void NotiPassAllWaveInTime(const std::any& param);
    void GetStarAchievements(const std::any& param);

protected:
    void RegisterHandlers() override;
};
