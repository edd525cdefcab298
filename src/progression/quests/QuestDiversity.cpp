/*
 * Turns campaign and endless facts into progress of diversity quests. RegisterHandlers binds all
 * four facts whatever the quest's condition is, so each handler first checks that the condition is
 * its own. The NOTI_ facts add 1, while the achievement facts hand their value to SetProgress.
 */
#include "progression/quests/QuestDiversity.h"

void QuestDiversity::RegisterHandlers() {
    Listen(EventID::NOTI_PASS_NEWCAMPAIGN, &QuestDiversity::NotiPassNewCampaign);
    Listen(EventID::NOTI_PASS_WAVEX_ENDLESS, &QuestDiversity::NotiPassWaveXEndless);
    Listen(EventID::PASS_X_CAMPAIGN_ACHIEVEMENTS, &QuestDiversity::PassXCampaignAchievements);
    Listen(EventID::PASS_WAVE_X_ENDLESS_ACHIEVEMENTS, &QuestDiversity::PassWaveXEndlessAchievements);
}

void QuestDiversity::NotiPassNewCampaign(const std::any& param) {
    // Posted before the victory stores the win, so one stored win means the level was won once before.
    if (!Is(QUEST_DIVERSITY::PASS_X_CAMPAIGN))
        return;
    GameData* data = GameData::Instance();
    int level = static_cast<int>(QuestFactValue(param));
    // Only a stored count of exactly 1 adds progress: a level with 0 or 2 stored wins adds
    // nothing, nor does a missing keeper.
    if (data && data->dataKeeper && data->dataKeeper->GetLevelWinTime(level) == 1)
        AddProgress(1);
}

void QuestDiversity::NotiPassWaveXEndless(const std::any&) {
    if (Is(QUEST_DIVERSITY::PASS_WAVE_X_ENDLESS) || Is(QUEST_DIVERSITY::PASS_WAVE_X_ENDLESS_WEEKLY))
        AddProgress(1);
}

void QuestDiversity::PassXCampaignAchievements(const std::any& param) {
    if (Is(QUEST_DIVERSITY::PASS_X_CAMPAIGN_ACHIEVEMENTS))
        SetProgress(QuestFactValue(param));
}

void QuestDiversity::PassWaveXEndlessAchievements(const std::any& param) {
    if (Is(QUEST_DIVERSITY::PASS_WAVE_X_ENDLESS_ACHIEVEMENTS))
        SetProgress(QuestFactValue(param));
}
