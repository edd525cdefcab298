#pragma once

#include "progression/actionquests/IQuestInfor.h"

#include "engine/object/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The manager of the older action quests, kept across scene changes. No code makes it, so its lists
// stay empty in the game.
class QuestMNG : public engine::Component {
public:
    static constexpr int64_t kDailyHours = 24;
    static constexpr int64_t kWeeklyHours = 167;

    // The manager, or null when none exists.
    static QuestMNG* Instance();

    std::vector<std::shared_ptr<IQuestInfor>> listDailyQuest, listWeekyQuest;

    void Awake() override;
    void OnDestroy() override;

    std::shared_ptr<IQuestInfor> CreatePropertyQuest(QUEST_PROPER questProperty);
    const std::vector<std::shared_ptr<IQuestInfor>>& GetListDailyQuest() const { return listDailyQuest; }
    const std::vector<std::shared_ptr<IQuestInfor>>& GetListWeeklyQuest() const { return listWeekyQuest; }
    void ListenerUserKillEnemy();
    void ListenerUserPassLevel();
    void ListenerUserRetry();
    void ListenerQuestOutGame(ACTION_OUTGAME act);
    void CallBack_UpdateQuest();
    void CallBack_UpdateLevelQuest(QUEST_PROPER /*property*/, int /*id*/) {}
    void CreateDailyQuest() {}
    void CreateWeeklyQuest() {}
    void InitDailyQuest() {}
    void InitWeeklyQuest() {}
    // Whether a quest stamped at strTime (seconds since 1970 on the local clock, 64-bit) is still
    // current: a daily one under 24 whole hours, a weekly one up to 167.
    static bool CheckExpireQuest(QUEST_TYPE questType, const std::string& strTime);

private:
    void ForEach(const std::function<void(IQuestInfor&)>& step);
};
