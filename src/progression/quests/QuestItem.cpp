/*
 * Turns pickups, overload kills, ship counts and completed daily quests into progress of item
 * quests. All five facts reach every item quest, and each handler ignores those that are not for
 * its condition. Three handlers count events one by one; the two achievement handlers take the
 * value the fact carries.
 */
#include "progression/quests/QuestItem.h"

void QuestItem::RegisterHandlers() {
    Listen(EventID::NOTI_POWER_UP_COLLECTED, &QuestItem::NotiPowerUpCollected);
    Listen(EventID::NOTI_KILLED_XENEMY_WITH_OVERLOAD, &QuestItem::NotiKilledXEnemyWithOverload);
    Listen(EventID::NOTI_GOLD_COLLECTED, &QuestItem::NotiPickGold);
    Listen(EventID::COLLECTION_SHIP_ACHIEVEMENTS, &QuestItem::CollectionShipAchievements);
    Listen(EventID::COMPLETE_A_DAILY_QUEST, &QuestItem::CompleteADailyQuestAchievements);
}

void QuestItem::NotiPowerUpCollected(const std::any&) {
    if (Is(QUEST_ITEM::POWER_UP_COLLECTED))
        AddProgress(1);
}

// Needs no overload check of its own, as the collector posts this fact only while the overload is
// on.
void QuestItem::NotiKilledXEnemyWithOverload(const std::any&) {
    if (Is(QUEST_ITEM::KILL_ENEMY_OVERLOAD))
        AddProgress(1);
}

void QuestItem::NotiPickGold(const std::any&) {
    if (Is(QUEST_ITEM::PICK_GOLD))
        AddProgress(1);
}

// A fact of 5 hands 5 to SetProgress rather than adding 5.
void QuestItem::CollectionShipAchievements(const std::any& param) {
    if (Is(QUEST_ITEM::COLLECTION_SHIP_ACHIEVEMENTS))
        SetProgress(QuestFactValue(param));
}

void QuestItem::CompleteADailyQuestAchievements(const std::any& param) {
    // The fact's value becomes the progress, as the other achievements that set theirs.
    if (Is(QUEST_ITEM::COMPLETE_A_DAILY_QUEST))
        SetProgress(QuestFactValue(param));
}
