/*
 * One class serves four boss quests, told apart by the QUEST_BOSS value that Make receives or
 * sets.
 */
#pragma once

#include "progression/quests/QuestKind.h"

// Boss quests: bosses and mini-bosses killed.
class QuestBoss : public QuestKind<QUEST_BOSS, QUEST_TYPE2::BOSSKILLER> {
public:
    // Make runs in this constructor's body, where virtual calls already reach the overrides of
    // QuestBoss.
    explicit QuestBoss(bool isNew) { Make(isNew); }
    QuestBoss(QUEST_BOSS made, bool isNew) { Make(made, isNew); }

    void NotiBossKilled(const std::any& param);
    void NotiMiniBossKilled(const std::any& param);

protected:
    void RegisterHandlers() override;
};
