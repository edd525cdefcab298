#pragma once

#include "core/ItemName.h"
#include "progression/actionquests/ActionQuestTypes.h"

#include <functional>
#include <map>
#include <string>

class QuestMNG;

// An older action quest: it counts one player action towards a target set by its level, with fixed
// English texts. Nothing grants its reward.
class IQuestInfor {
public:
    virtual ~IQuestInfor() = default;

    std::string name, desc;
    int progress = 0; // the target
    int curProgress = 0;
    ITEM_NAME reward = ITEM_NAME::GOLD_SMALL_AMOUNT;
    int sumReward = 1000;
    int levelQuest = 1;
    std::map<int, std::function<void()>> dicAction; // the set-up of each action number
    int idQuest = 0;
    QUEST_PROPER questProperty = QUEST_PROPER::INGAME;
    ACTION_OUTGAME actOutGame = ACTION_OUTGAME::LOGIN;
    ACTION_INGAME actInGame = ACTION_INGAME::KILL_ENEMY;
    QUEST_TYPE questType = QUEST_TYPE::DAILY_QUEST;
    bool isDone = false;
    QuestMNG* _listener = nullptr;
    std::function<void()> _action;

    virtual void UpdateQuestOutGame(ACTION_OUTGAME /*act*/) {}
    virtual void UpdateQuestKillEnemy(int /*enemy*/) {}
    virtual void UpdateQuestUseTry() {}
    virtual void UpdateQuestPassLevel() {}

    void SetTypeQuest(QUEST_TYPE type) { questType = type; }
    void SetListener(QuestMNG* listener) { _listener = listener; }
    void SetAction(std::function<void()> action) { _action = std::move(action); }
    const std::function<void()>& GetAction() const { return _action; }
    void InitQuest(int id);
    void CheckFinishQuest();
    void UpdateLevel();
    void UpdateQuest();
    std::string GetCurrentProgress() const;

protected:
    // The daily target, ten times over for a weekly quest, then the texts with "@sum@", "@level@" and
    // "@ship@" filled in.
    void SetUp(std::string questName, std::string description, int dailyTarget, int level = -1);
    // After a counted step: the manager is told, and a count at the target marks the quest done.
    void Counted();
};
