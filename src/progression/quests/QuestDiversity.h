/*
 * Ties the QUEST_DIVERSITY conditions to the DIVERSITY quest kind, with handlers that take the
 * posted fact as std::any.
 */
#pragma once

#include "progression/quests/QuestKind.h"

// Diversity quests: endless waves passed, campaign levels won.
class QuestDiversity : public QuestKind<QUEST_DIVERSITY, QUEST_TYPE2::DIVERSITY> {
public:
    // Names no condition; when a stored quest is rebuilt, SetCondition supplies it afterwards.
    explicit QuestDiversity(bool isNew) { Make(isNew); }
    QuestDiversity(QUEST_DIVERSITY made, bool isNew) { Make(made, isNew); }

    void NotiPassNewCampaign(const std::any& param);
    void NotiPassWaveXEndless(const std::any& param);
    void PassXCampaignAchievements(const std::any& param);
    void PassWaveXEndlessAchievements(const std::any& param);

protected:
    void RegisterHandlers() override;
};
