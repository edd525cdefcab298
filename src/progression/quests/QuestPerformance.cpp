/*
 * Each star event carries the whole total, so it is set, while each timed pass adds one. Both
 * handlers stay registered and test the current condition themselves.
 */
#include "progression/quests/QuestPerformance.h"

void QuestPerformance::RegisterHandlers() {
    Listen(EventID::NOTI_PASS_WAVE_WITH_TIME, &QuestPerformance::NotiPassAllWaveInTime);
    Listen(EventID::GET_STAR_ACHIEVEMENTS, &QuestPerformance::GetStarAchievements);
}

void QuestPerformance::NotiPassAllWaveInTime(const std::any&) {
    if (Is(QUEST_PERFORMANCE::PASS_WAVE_WITH_TIME))
        AddProgress(1);
}

void QuestPerformance::GetStarAchievements(const std::any& param) {
    if (Is(QUEST_PERFORMANCE::GET_STAR_ACHIEVEMENTS))
        SetProgress(QuestFactValue(param));
}
