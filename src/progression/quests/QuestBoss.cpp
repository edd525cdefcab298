/*
 * Connects two kill events to the quest's progress; both are registered for each boss quest, and
 * the handlers sort out which kind it is.
 */
#include "progression/quests/QuestBoss.h"

void QuestBoss::RegisterHandlers() {
    Listen(EventID::NOTI_BOSS_KILLED, &QuestBoss::NotiBossKilled);
    Listen(EventID::NOTI_MINI_BOSS_KILLED, &QuestBoss::NotiMiniBossKilled);
}

void QuestBoss::NotiBossKilled(const std::any&) {
    // The daily and weekly kinds count alike, 1 per kill.
    if (Is(QUEST_BOSS::KILLER_BOSS) || Is(QUEST_BOSS::KILLER_BOSS_WEEKLY))
        AddProgress(1);
}

void QuestBoss::NotiMiniBossKilled(const std::any&) {
    if (Is(QUEST_BOSS::KILLER_MINIBOSS) || Is(QUEST_BOSS::KILLER_MINIBOSS_WEEKLY))
        AddProgress(1);
}
