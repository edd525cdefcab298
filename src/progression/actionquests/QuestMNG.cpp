/*
 * Passes player events to the action quests and announces their progress. A Listener call runs one
 * update on the daily and then the weekly quests; a quest that counts the step calls back, and the
 * manager posts the UpdateQuest event. Quests from CreatePropertyQuest report here but are not put
 * in a list, so the caller has to store them.
 */
#include "progression/actionquests/QuestMNG.h"

#include "core/EventDispatcher.h"
#include "core/PersistentInstance.h"
#include "core/Static.h"
#include "progression/actionquests/GQuestInGame.h"
#include "progression/actionquests/GQuestOutGame.h"

#include "engine/io/Log.h"
#include "engine/object/GameObject.h"

#include <charconv>

using namespace engine;

namespace {
Ref<QuestMNG> questMngInstance;
}

QuestMNG* QuestMNG::Instance() {
    return questMngInstance.get();
}

void QuestMNG::Awake() {
    // A component that fails to claim the single instance stops here.
    if (!ClaimPersistentInstance(questMngInstance, this))
        return;
    listDailyQuest.clear();
    listWeekyQuest.clear();
}

void QuestMNG::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the real manager.
    if (questMngInstance.get() == this)
        questMngInstance.reset();
}

std::shared_ptr<IQuestInfor> QuestMNG::CreatePropertyQuest(QUEST_PROPER questProperty) {
    std::shared_ptr<IQuestInfor> quest;
    if (questProperty == QUEST_PROPER::INGAME)
        quest = std::make_shared<GQuestInGame>();
    else if (questProperty == QUEST_PROPER::OUTGAME)
        quest = std::make_shared<GQuestOutGame>();
    // No action quest exists for purchases.
    if (quest)
        quest->SetListener(this);
    // Null for a property other than INGAME or OUTGAME, so callers must check.
    return quest;
}

// The step must not add or remove quests, since that would invalidate the running loops.
void QuestMNG::ForEach(const std::function<void(IQuestInfor&)>& step) {
    for (auto* list : {&listDailyQuest, &listWeekyQuest})
        for (auto& quest : *list)
            step(*quest);
}

void QuestMNG::ListenerUserKillEnemy() {
    ForEach([](IQuestInfor& quest) { quest.UpdateQuestKillEnemy(0); });
}

void QuestMNG::ListenerUserPassLevel() {
    ForEach([](IQuestInfor& quest) { quest.UpdateQuestPassLevel(); });
}

void QuestMNG::ListenerUserRetry() {
    ForEach([](IQuestInfor& quest) { quest.UpdateQuestUseTry(); });
}

void QuestMNG::ListenerQuestOutGame(ACTION_OUTGAME act) {
    ForEach([act](IQuestInfor& quest) {
        quest.UpdateQuestOutGame(act);
        Log::Info("update quest out game");
    });
}

void QuestMNG::CallBack_UpdateQuest() {
    EventDispatcher::Instance()->PostEvent(EventID::UpdateQuest, {});
}

bool QuestMNG::CheckExpireQuest(QUEST_TYPE questType, const std::string& strTime) {
    int64_t stamp = 0;
    auto [end, error] = std::from_chars(strTime.data(), strTime.data() + strTime.size(), stamp);
    // Text that does not start with a number, or one too large for 64 bits, counts as expired.
    if (error != std::errc())
        return false;
    // Whole hours, rounded down: 86399 s gives 23 and a daily quest is current, 86400 s gives 24
    // and it is not. A weekly quest lasts through 604799 s, one second short of seven days.
    int64_t hours = (Static::CurrentTimeInSecond() - stamp) / 3600;
    return questType == QUEST_TYPE::DAILY_QUEST ? hours < kDailyHours : hours <= kWeeklyHours;
}
