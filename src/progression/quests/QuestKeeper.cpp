/*
 * Keeps the player's daily quests and achievements in memory and in the quest file. At load,
 * ReadStore checks the file's form, then LoadData either rebuilds each list from its records or
 * makes it anew, and saves if anything was made. Static initialisers hook the store into GameData
 * and QuestBook, and the constructor hooks it into the quest dispatcher, whose start registers the
 * listed quests. The lists own the quests through shared pointers; the flags beside them are saved
 * in the same file.
 */
#include "progression/quests/QuestKeeper.h"

#include "core/QuestEventDispatcher.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "progression/quests/QuestAds.h"
#include "progression/quests/QuestBoss.h"
#include "progression/quests/QuestDiversity.h"
#include "progression/quests/QuestItem.h"
#include "progression/quests/QuestKiller.h"
#include "progression/quests/QuestLogin.h"
#include "progression/quests/QuestPerformance.h"
#include "progression/quests/QuestSpend.h"
#include "progression/quests/QuestTestRide.h"

#include "engine/formats/ParseJson.h"
#include "engine/io/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace {
// Makes a quest of the concrete kind from a plain record. SetCondition comes first, so a condition
// unknown to this kind throws before anything is copied. The assignment then overwrites only the
// IQuest part, replacing what the constructor put there with the stored fields, and LoadAct runs
// last, on the restored quest.
template <typename Kind> std::shared_ptr<IQuest> Rebuilt(const IQuest& record) {
    auto quest = std::make_shared<Kind>(false);
    if (!quest->SetCondition(record.strCondition))
        throw std::invalid_argument("no condition " + record.strCondition + " of " + record.strTypeQuest);
    static_cast<IQuest&>(*quest) = record;
    quest->LoadAct();
    return quest;
}

// The dispatcher's start: no quest counts in a ship test ride.
void RegisterStoreQuests(QuestEventDispatcher&) {
    if (QuestTestRide::IsTestRide())
        return;
    GameData* data = GameData::Instance();
    if (data && data->questKeeper)
        data->questKeeper->RegisterEvent();
}

// The registry points to the new, empty store first and then has it read the quest file.
void LoadStore(GameData& data) {
    data.questKeeper = std::make_shared<QuestKeeper>();
    data.questKeeper->LoadData();
}

// The comma expression makes the assignment part of a constant's initialiser, so the hook is set
// during static initialisation without anyone calling into this code; the bool itself carries no
// meaning.
[[maybe_unused]] const bool kStoreInstalled = (GameData::questStoreLoader = LoadStore, true);

// Looks the store up on every call, so a store replaced by LoadStore is picked up at once; null
// while there is no GameData or no store.
QuestBook* RegistryStore() {
    GameData* data = GameData::Instance();
    return data ? data->questKeeper.get() : nullptr;
}

[[maybe_unused]] const bool kBookInstalled = (QuestBook::current = RegistryStore, true);

bool IsUnviewedFinish(const std::shared_ptr<IQuest>& quest) {
    return quest->isFinish && !quest->questFinishViewed;
}

// Spending and advert quests are finished by actions outside a level, so a level does not announce them.
bool IsAnnouncedInLevel(const std::shared_ptr<IQuest>& quest) {
    return IsUnviewedFinish(quest) && quest->strTypeQuest != "SPEND" && quest->strTypeQuest != "ADS";
}

// What the file holds before its quests are rebuilt: the two lists of records and the three flags.
struct StoredQuests {
    nlohmann::json daily = nlohmann::json::array(), achievements = nlohmann::json::array();
    bool isHasAdsQuest = false, isHasDailyGift = false, isHasAchievements = false;
};

// Throws when the text is not JSON or not the store's form (an object whose lists are arrays and whose
// flags are true or false).
StoredQuests ReadStore(const std::string& text) {
    nlohmann::json root = engine::ParseJson<nlohmann::json>(text);
    if (!root.is_object())
        throw std::invalid_argument("the quest file is not a JSON object");
    // A missing key is not an error: its list stays empty or its flag false. A file without
    // isHasAchievements therefore makes LoadData create the achievements anew.
    StoredQuests stored;
    auto list = [&root](const char* key, nlohmann::json& out) {
        if (auto it = root.find(key); it != root.end()) {
            if (!it->is_array())
                throw std::invalid_argument(std::string(key) + " is not a list");
            out = *it;
        }
    };
    auto flag = [&root](const char* key, bool& out) {
        if (auto it = root.find(key); it != root.end())
            out = it->get<bool>();
    };
    list("listDailyQuest", stored.daily);
    list("listAchievementsQuest", stored.achievements);
    flag("isHasAdsQuest", stored.isHasAdsQuest);
    flag("isHasDailyGift", stored.isHasDailyGift);
    flag("isHasAchievements", stored.isHasAchievements);
    return stored;
}
} // namespace

QuestKeeper::QuestKeeper() {
    // The hook is a free function that finds the store through GameData, so it holds no pointer to
    // this keeper and acts on whichever store is current when the dispatcher starts.
    QuestEventDispatcher::onStart = RegisterStoreQuests;
}

// Three cases lead to different sets. A readable file on the same day rebuilds both lists; on a
// new day only the achievements are rebuilt. With no file, both are made new and the achievement
// counts are reset. With a damaged file, both are made new but the counts are kept.
void QuestKeeper::LoadData() {
    isHasAchievements = false;
    std::optional<StoredQuests> stored;
    // If ReadStore throws, the assignment does not happen and stored remains empty, so nothing
    // half read is used.
    auto read = [&stored](const std::string& text) { stored = ReadStore(text); };
    // A damaged file is kept aside; the quests start again, but the achievements resume at the
    // rungs the save's finish counts record.
    bool damaged = SaveLoad::LoadPlayerFile(Static::strPathSavedData(), kFileName, read) ==
                   SaveLoad::PlayerFile::SetAside;
    if (stored) {
        isHasAdsQuest = stored->isHasAdsQuest;
        isHasDailyGift = stored->isHasDailyGift;
        isHasAchievements = stored->isHasAchievements;
    }
    DataKeeper* keeper = GameData::Keeper();
    // Without a DataKeeper no new day is recognised, and stored daily quests are kept.
    bool newDay = keeper && keeper->IsRefreshDailyQuest();
    bool madeAnything = false;
    listDailyQuest.clear();
    if (stored && !newDay) {
        Rebuild(stored->daily, listDailyQuest);
    } else {
        CreateNewDailyQuest();
        madeAnything = true;
    }
    listAchievementsQuest.clear();
    if (stored && isHasAchievements) {
        Rebuild(stored->achievements, listAchievementsQuest);
    } else {
        CreateNewAchievementsQuest(!damaged);
        madeAnything = true;
    }
    // A load that only rebuilt writes nothing, so records that Rebuild skipped stay in the file
    // until the next save.
    if (madeAnything)
        SaveQuest();
}

void QuestKeeper::Rebuild(const nlohmann::json& records, std::vector<std::shared_ptr<IQuest>>& list) {
    for (const nlohmann::json& json : records) {
        // The try is inside the loop, so a bad record costs only itself: of eight records with one
        // unreadable, seven are listed, in their stored order.
        try {
            if (!json.is_object())
                throw std::invalid_argument("a quest record is not an object");
            IQuest record;
            record.FromJson(json);
            list.push_back(GetQuestFromData(record));
        } catch (const std::exception& e) {
            engine::Log::Error("GetDailyQuest From Data Err: {}", e.what());
        }
    }
}

// Maps the stored kind name to its class. A new QUEST_TYPE2 member needs a case here, or its
// records throw at the end and are dropped when the file is loaded.
std::shared_ptr<IQuest> QuestKeeper::GetQuestFromData(const IQuest& questData) {
    auto kind = ParseQuestType2(questData.strTypeQuest);
    if (!kind)
        throw std::invalid_argument("no quest kind " + questData.strTypeQuest);
    switch (*kind) {
    case QUEST_TYPE2::KILLER:
        return Rebuilt<QuestKiller>(questData);
    case QUEST_TYPE2::SPEND:
        return Rebuilt<QuestSpend>(questData);
    case QUEST_TYPE2::PERFORMANCE:
        return Rebuilt<QuestPerformance>(questData);
    case QUEST_TYPE2::ITEM:
        return Rebuilt<QuestItem>(questData);
    case QUEST_TYPE2::DIVERSITY:
        return Rebuilt<QuestDiversity>(questData);
    case QUEST_TYPE2::BOSSKILLER:
        return Rebuilt<QuestBoss>(questData);
    case QUEST_TYPE2::ADS:
        // The leading :: is needed because the member function QuestAds hides the class of that
        // name inside QuestKeeper.
        return Rebuilt<::QuestAds>(questData);
    case QUEST_TYPE2::LOGIN:
        return Rebuilt<QuestLogin>(questData);
    }
    throw std::invalid_argument("no quest kind " + questData.strTypeQuest);
}

void QuestKeeper::Keep(std::vector<std::shared_ptr<IQuest>>& list, std::shared_ptr<IQuest> quest) {
    // A dropped quest leaves no gap, so a list can hold fewer than eight quests and a position
    // does not identify a kind.
    if (!UIConfig::Instance().GetQuestConfig().HasLadder(quest->strCondition)) {
        engine::Log::Error("quest {} {} has no ladder in the quest configuration; not made",
                           quest->strTypeQuest, quest->strCondition);
        return;
    }
    list.push_back(std::move(quest));
}

// Replaces the whole daily set and raises both daily flags, but does not write the file: LoadData
// and CheckRefeshDailyQuest save afterwards, and another caller must do the same.
void QuestKeeper::CreateNewDailyQuest() {
    listDailyQuest.clear();
    // Made in this order, each at rung 0 of its ladder; listed in the screen order below.
    auto killer = std::make_shared<QuestKiller>(QUEST_KILLER::ANY_ENEMY, true);
    auto spend = std::make_shared<QuestSpend>(true);
    auto performance = std::make_shared<QuestPerformance>(true);
    auto item = std::make_shared<QuestItem>(true);
    auto login = std::make_shared<QuestLogin>(true);
    auto ads = std::make_shared<::QuestAds>(true);
    auto boss = std::make_shared<QuestBoss>(true);
    auto diversity = std::make_shared<QuestDiversity>(true);
    // Elements of an initializer_list are const, so each pointer is copied into the loop variable
    // and that copy is moved into Keep.
    for (std::shared_ptr<IQuest> quest : std::initializer_list<std::shared_ptr<IQuest>>{
             ads, login, killer, spend, performance, item, boss, diversity})
        Keep(listDailyQuest, std::move(quest));
    isHasAdsQuest = true;
    isHasDailyGift = true;
    if (DataKeeper* keeper = GameData::Keeper())
        keeper->CreateNewDailyQuestTime();
}

// Makes the achievements in list order, then fills in what the player has already reached, so that
// earlier play counts. Like the daily set, it is not saved here.
void QuestKeeper::CreateNewAchievementsQuest(bool resetCounts) {
    listAchievementsQuest.clear();
    DataKeeper* keeper = GameData::Keeper();
    // The highest unlocked level is not yet won, so progress is one less: level 8 unlocked gives
    // 7, and max keeps a value of 0 from giving -1. CheckStatus must follow, because curProgress
    // is written directly.
    auto campaignWon = [keeper](std::shared_ptr<IQuest> quest) {
        quest->curProgress =
            keeper ? static_cast<float>(std::max(0, keeper->GetCurrentLevelUnlockProgression() - 1)) : 0;
        quest->CheckStatus();
        return quest;
    };
    bool isNew = resetCounts;
    for (std::shared_ptr<IQuest> quest : std::initializer_list<std::shared_ptr<IQuest>>{
             std::make_shared<QuestKiller>(QUEST_KILLER::ANY_ENEMY_ACHIEVEMENTS, isNew),
             std::make_shared<QuestSpend>(QUEST_SPEND::USE_BOOSTER_ACHIEVEMENTS, isNew),
             std::make_shared<QuestSpend>(QUEST_SPEND::TOTAL_LEVEL_SHIP_ACHIEVEMENTS, isNew),
             std::make_shared<QuestPerformance>(QUEST_PERFORMANCE::GET_STAR_ACHIEVEMENTS, isNew),
             std::make_shared<QuestItem>(QUEST_ITEM::COLLECTION_SHIP_ACHIEVEMENTS, isNew),
             campaignWon(
                 std::make_shared<QuestDiversity>(QUEST_DIVERSITY::PASS_X_CAMPAIGN_ACHIEVEMENTS, isNew)),
             std::make_shared<QuestDiversity>(QUEST_DIVERSITY::PASS_WAVE_X_ENDLESS_ACHIEVEMENTS, isNew),
             std::make_shared<QuestItem>(QUEST_ITEM::COMPLETE_A_DAILY_QUEST, isNew)})
        Keep(listAchievementsQuest, std::move(quest));
    // Has to come after the loop, since it works on the quests already in listAchievementsQuest.
    RecountHoldings();
    isHasAchievements = true;
}

// Goes through the achievements and, where a condition is in the table, calls the matching
// DataKeeper count. The count replaces the progress instead of adding to it, so repeated calls do
// not inflate it. Nothing is saved here.
void QuestKeeper::RecountHoldings() {
    struct Holding {
        std::string_view condition;
        int (DataKeeper::*count)();
    };
    static constexpr Holding kHoldings[] = {
        {"TOTAL_LEVEL_SHIP_ACHIEVEMENTS", &DataKeeper::GetTotalShipUpgradeLevels},
        {"GET_STAR_ACHIEVEMENTS", &DataKeeper::TotalStar},
        {"COLLECTION_SHIP_ACHIEVEMENTS", &DataKeeper::GetShipCount},
    };
    // Without a keeper the progress stays as it was rather than dropping to 0.
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper)
        return;
    for (const std::shared_ptr<IQuest>& quest : listAchievementsQuest)
        for (const Holding& holding : kHoldings)
            if (quest->strCondition == holding.condition) {
                // The parentheses around keeper->*holding.count are required, because a call binds
                // tighter than ->*.
                quest->curProgress = static_cast<float>((keeper->*holding.count)());
                quest->CheckStatus();
            }
}

// Replaces and saves the daily set only when the keeper reports that a refresh is due; otherwise
// it changes nothing and writes nothing. Achievements are left alone.
void QuestKeeper::CheckRefeshDailyQuest() {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper || !keeper->IsRefreshDailyQuest())
        return;
    CreateNewDailyQuest();
    SaveQuest();
}

std::string QuestKeeper::GetQuestJson() const {
    auto records = [](const std::vector<std::shared_ptr<IQuest>>& list) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& quest : list)
            out.push_back(quest->ToJson());
        return out;
    };
    // ordered_json writes the keys in the order they are added. The names must match those in
    // ReadStore, where a key that is not found silently takes its default.
    nlohmann::ordered_json root;
    root["listDailyQuest"] = records(listDailyQuest);
    root["listAchievementsQuest"] = records(listAchievementsQuest);
    root["isHasAdsQuest"] = isHasAdsQuest;
    root["isHasDailyGift"] = isHasDailyGift;
    root["isHasAchievements"] = isHasAchievements;
    return root.dump();
}

// Rewrites the whole file from memory. A failed write leaves the lists as they are, so a later
// save can still store them.
bool QuestKeeper::SaveQuest() {
    std::string error;
    if (SaveLoad::SaveText(Static::strPathSavedData(), kFileName, GetQuestJson(), &error))
        return true;
    engine::Log::Error("cannot write {}: {}", kFileName, error);
    return false;
}

// The id is a position in listDailyQuest, not a lasting identifier: removing 2 moves the quest at
// 3 down to 2. A position out of range is ignored without a save.
void QuestKeeper::RemoveDailyQuest(int id) {
    if (id < 0 || id >= static_cast<int>(listDailyQuest.size()))
        return;
    // This reference points into the quest itself. The list keeps the quest alive through
    // questAds.reset(), but kind must not be read after the erase.
    const std::string& kind = listDailyQuest[id]->strTypeQuest;
    if (kind == "ADS") {
        isHasAdsQuest = false;
        questAds.reset();
    } else if (kind == "LOGIN") {
        isHasDailyGift = false;
    }
    listDailyQuest.erase(listDailyQuest.begin() + id);
    SaveQuest();
}

// Removes at most one quest, the LOGIN quest nearest the end, and returns straight after the
// erase. Without one, neither the flag nor the file is touched.
void QuestKeeper::RemoveDailyGiftQuest() {
    for (int i = static_cast<int>(listDailyQuest.size()) - 1; i >= 0; --i)
        if (listDailyQuest[i]->strTypeQuest == "LOGIN") {
            isHasDailyGift = false;
            listDailyQuest.erase(listDailyQuest.begin() + i);
            SaveQuest();
            return;
        }
}

// The list still owns the returned quest, so the pointer must not be kept across anything that
// removes quests or makes a new set.
IQuest* QuestKeeper::GetQuest(std::string_view questName) const {
    for (const auto* list : {&listDailyQuest, &listAchievementsQuest})
        for (const auto& quest : *list)
            if (quest->strCondition == questName)
                return quest.get();
    return nullptr;
}

void QuestKeeper::AddQuestAds() {
    // questAds and the list share one object, so progress made through either is what gets saved.
    questAds = std::make_shared<::QuestAds>(true);
    listDailyQuest.push_back(questAds);
    isHasAdsQuest = true;
    SaveQuest();
}

// Quests rebuilt from the file have already been through LoadAct in Rebuilt, so for them this may
// be a further call.
void QuestKeeper::RegisterEvent() {
    for (const auto* list : {&listDailyQuest, &listAchievementsQuest})
        for (const auto& quest : *list)
            quest->LoadAct();
}

// The result holds shared pointers in list order, so its quests stay valid even if the daily set
// is replaced meanwhile.
QuestBook::QuestList QuestKeeper::UnviewedFinishedInLevel(bool daily) const {
    const QuestList& quests = daily ? listDailyQuest : listAchievementsQuest;
    QuestList out;
    std::copy_if(quests.begin(), quests.end(), std::back_inserter(out), IsAnnouncedInLevel);
    return out;
}

// Counts SPEND and ADS quests too, so it can be true while UnviewedFinishedInLevel returns an
// empty list.
bool QuestKeeper::AnyUnviewedFinished(bool daily) const {
    const QuestList& quests = daily ? listDailyQuest : listAchievementsQuest;
    return std::any_of(quests.begin(), quests.end(), IsUnviewedFinish);
}

// Looks only at the viewed mark, not at isFinish; an unlisted condition gives false.
bool QuestKeeper::QuestUnviewed(std::string_view condition) const {
    const IQuest* quest = GetQuest(condition);
    return quest && !quest->questFinishViewed;
}
