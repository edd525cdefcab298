/*
 * Turns spending and upgrade events into quest progress. All five handlers are registered whatever
 * the condition, because registration happens once per dispatcher while a new rung may change the
 * condition; each handler therefore tests it first.
 */
#include "progression/quests/QuestSpend.h"

void QuestSpend::RegisterHandlers() {
    Listen(EventID::NOTI_SPEND_GOLD, &QuestSpend::NotiSpendGold);
    Listen(EventID::NOTI_SPEND_CRYSTAL, &QuestSpend::NotiSpendCrystal);
    Listen(EventID::NOTI_UPGRADE, &QuestSpend::NotiUpgrade);
    Listen(EventID::USE_BOOSTER_ACHIVEMENTS, &QuestSpend::UseBoosterAchievements);
    Listen(EventID::TOTAL_LEVEL_SHIP_ACHIEVEMENTS, &QuestSpend::TotalLevelShipAchivements);
}

void QuestSpend::NotiSpendGold(const std::any& param) {
    if (Is(QUEST_SPEND::SPEND_GOLD))
        AddProgress(QuestFactValue(param));
}

void QuestSpend::NotiSpendCrystal(const std::any& param) {
    if (Is(QUEST_SPEND::SPEND_CRYSTAL))
        AddProgress(QuestFactValue(param));
}

void QuestSpend::NotiUpgrade(const std::any&) {
    if (Is(QUEST_SPEND::UPGRADE))
        AddProgress(1);
}

void QuestSpend::UseBoosterAchievements(const std::any&) {
    if (Is(QUEST_SPEND::USE_BOOSTER_ACHIEVEMENTS))
        AddProgress(1);
}

// The event brings the new total, not a gain, so it replaces the progress: 12 then 13 leaves 13,
// not 25.
void QuestSpend::TotalLevelShipAchivements(const std::any& param) {
    if (Is(QUEST_SPEND::TOTAL_LEVEL_SHIP_ACHIEVEMENTS))
        SetProgress(QuestFactValue(param));
}
