#pragma once

#include "progression/quests/QuestKind.h"

// Kill quests: every kill counts, or only the kills made flying the drawn ship.
class QuestKiller : public QuestKind<QUEST_KILLER, QUEST_TYPE2::KILLER> {
public:
    explicit QuestKiller(bool isNew) { Make(isNew); }
    QuestKiller(QUEST_KILLER made, bool isNew) { Make(made, isNew); }

    void NotiEnemyKilled(const std::any& param);

protected:
    void RegisterHandlers() override;
    void OnNewRung() override;
};
