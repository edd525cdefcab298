#pragma once

#include "progression/quests/IQuest.h"
#include "state/QuestBook.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The quest store of the registry: the daily set of eight, replaced every day, and the eight
// achievements, both read from and written to the quest file "uq.txt" (plain JSON in a framed save file)
// after every change the store makes.
class QuestKeeper final : public QuestBook {
public:
    static constexpr const char* kFileName = "uq.txt";

    QuestKeeper();

    std::vector<std::shared_ptr<IQuest>> listDailyQuest;
    std::vector<std::shared_ptr<IQuest>> listAchievementsQuest;
    bool isHasAdsQuest = false;
    // The day's daily gift can still be taken: set by every new daily set, cleared when the LOGIN quest
    // leaves it.
    bool isHasDailyGift = false;
    bool isHasAchievements = false;

    void LoadData();
    void CreateNewDailyQuest();
    // With resetCounts false the achievements resume at the rungs the save records (a damaged file).
    void CreateNewAchievementsQuest(bool resetCounts = true);
    // The quest of the record's kind with every stored field; throws std::invalid_argument when the kind
    // or condition names no member.
    std::shared_ptr<IQuest> GetQuestFromData(const IQuest& questData);
    // The achievements that count what the player holds (ships, their levels, stars) take the count
    // afresh: goods that came another way than the upgrade screen (a restored save, the developer
    // panel) count too.
    void RecountHoldings();
    void CheckRefeshDailyQuest() override;
    // False (and logged, naming the file) when the quest file could not be written.
    bool SaveQuest() override;
    QuestList UnviewedFinishedInLevel(bool daily) const override;
    bool AnyUnviewedFinished(bool daily) const override;
    bool QuestUnviewed(std::string_view condition) const override;
    std::string GetQuestJson() const;
    void RemoveDailyQuest(int id);
    void RemoveDailyGiftQuest();
    // The first daily quest, else the first achievement, of that condition; null when none.
    IQuest* GetQuest(std::string_view questName) const;
    void AddQuestAds();
    bool IsHasAdsQuest() const { return isHasAdsQuest; }
    const std::shared_ptr<IQuest>& QuestAds() const { return questAds; }
    void CreateNewWeeklyQuest() {}
    // The quest dispatcher's start: every listed quest registers with it (once).
    void RegisterEvent();

private:
    std::shared_ptr<IQuest> questAds;

    // Appends the quest unless its condition has no ladder, which would finish it at target 0.
    void Keep(std::vector<std::shared_ptr<IQuest>>& list, std::shared_ptr<IQuest> quest);
    // Reads one list of the file, skipping (and logging) the records that do not rebuild.
    void Rebuild(const nlohmann::json& records, std::vector<std::shared_ptr<IQuest>>& list);
};
