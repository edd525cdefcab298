#include "progression/quests/QuestKiller.h"

#include "data/types/ShipName.h"

void QuestKiller::RegisterHandlers() {
    Listen(EventID::NOTI_ENEMY_KILLED, &QuestKiller::NotiEnemyKilled);
}

void QuestKiller::OnNewRung() {
    // Every rung of a test-ride quest draws its ship anew, among the eight of the hangar.
    if (Is(QUEST_KILLER::RANDOM_SHIP))
        valTarget = static_cast<float>(Static::rng.Next(kShipNameCount));
}

void QuestKiller::NotiEnemyKilled(const std::any& param) {
    if (Is(QUEST_KILLER::RANDOM_SHIP)) {
        if (static_cast<float>(QuestFactValue(param)) == valTarget)
            AddProgress(1);
        return;
    }
    AddProgress(1);
}
