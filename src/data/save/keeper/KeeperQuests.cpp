/*
 * Counts finished quests in rows keyed by mode and quest together, and decides when the daily and
 * weekly quests are due. The refresh checks don't move their stamps: the caller makes the new
 * quests and calls the matching CreateNew method, and until then the check keeps returning true.
 */
#include "data/save/keeper/KeeperQuests.h"

#include "data/save/keeper/RecordRows.h"
#include "data/save/keeper/SaveClock.h"
#include "engine/math/Mathf.h"

#include <algorithm>

using namespace keeper;

KeeperQuests::KeeperQuests(SaveRecords& records) : records_(records) {}

QuestCount* KeeperQuests::FindCount(const std::string& questMode, const std::string& quest) {
    return FindRow(records_.TD().questCounts,
                   [&](const QuestCount& r) { return r.questMode == questMode && r.quest == quest; });
}

// Creates the row when it is missing, so writers use this while GetFinishQuestCount uses FindCount
// and adds nothing.
QuestCount& KeeperQuests::CountRow(const std::string& questMode, const std::string& quest) {
    return RowOrNew(records_.TD().questCounts, FindCount(questMode, quest), [&] {
        return QuestCount{questMode, quest, 0};
    });
}

void KeeperQuests::CountFinishQuest(const std::string& questMode, const std::string& quest) {
    QuestCount& row = CountRow(questMode, quest);
    row.count = engine::Mathf::SaturatingAdd(row.count, 1);
}

void KeeperQuests::ResetCountFinishQuest(const std::string& questMode, const std::string& quest) {
    CountRow(questMode, quest).count = 0;
}

int KeeperQuests::GetFinishQuestCount(const std::string& questMode, const std::string& quest) {
    QuestCount* row = FindCount(questMode, quest);
    return row ? row->count : 0;
}

void KeeperQuests::CreateNewDailyQuestTime() {
    records_.TD().dailyQuestCreateTime = TodayMidnight();
}

bool KeeperQuests::IsRefreshDailyQuest() {
    // Exactly one day after the stamp is still too early; the check passes one second later.
    if (SecondsSince(records_.TD().dailyQuestCreateTime) < kDay + 1)
        return false;
    // The check has a side effect: each time it returns true, the count of sent gift codes starts
    // over.
    records_.TD().countSendGiftCode = 0;
    return true;
}

void KeeperQuests::CreateNewWeeklyQuestTime() {
    records_.TD().weeklyQuestCreateTime = TodayMidnight();
    // The weekly wave count lives in another record but shares the week, so it is cleared with the
    // stamp.
    records_.PP().weeklyPassedEndlessWaves = 0;
}

bool KeeperQuests::IsRefreshWeekyQuest() {
    return SecondsSince(records_.TD().weeklyQuestCreateTime) > kWeek;
}
