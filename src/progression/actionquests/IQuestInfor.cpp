/*
 * Holds the shared life of an action quest: set-up by number, counting, and reports to the
 * listener. The quest type and level must be set before InitQuest, because SetUp works the target
 * out from them once.
 */
#include "progression/actionquests/IQuestInfor.h"

#include "progression/actionquests/QuestMNG.h"

namespace {
void Replace(std::string& text, const std::string& mark, const std::string& value) {
    // The search resumes behind the inserted value, so a value containing the mark cannot loop
    // forever.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}
} // namespace

void IQuestInfor::InitQuest(int id) {
    auto it = dicAction.find(id);
    // An unknown number leaves the quest untouched.
    if (it == dicAction.end())
        return;
    idQuest = id;
    it->second();
    CheckFinishQuest();
}

void IQuestInfor::CheckFinishQuest() {
    if (curProgress >= progress)
        isDone = true;
}

void IQuestInfor::UpdateLevel() {
    isDone = true;
    if (_listener)
        _listener->CallBack_UpdateLevelQuest(questProperty, idQuest);
}

void IQuestInfor::UpdateQuest() {
    if (_listener)
        _listener->CallBack_UpdateQuest();
}

std::string IQuestInfor::GetCurrentProgress() const {
    return std::to_string(curProgress) + "/" + std::to_string(progress);
}

void IQuestInfor::SetUp(std::string questName, std::string description, int dailyTarget, int level) {
    progress = questType == QUEST_TYPE::WEEKLY_QUEST ? dailyTarget * 10 : dailyTarget;
    Replace(description, "@sum@", std::to_string(progress));
    Replace(description, "@level@", std::to_string(level));
    Replace(description, "@ship@", "1");
    name = std::move(questName);
    desc = std::move(description);
}

void IQuestInfor::Counted() {
    UpdateQuest();
    // Equality, not >=, reports completion once: at 15 of 15, but not again at 16.
    if (curProgress == progress)
        UpdateLevel();
}
