/*
 * Holds what the quest kinds share: counting progress, finishing a rung, moving to the next one,
 * and reading and writing the stored record. Progress enters through AddProgress or SetProgress,
 * and both run CheckStatus, which marks the rung finished. After the reward is claimed,
 * UpdateNewLevelContent either loads the next rung through the kind's own GetContent or closes the
 * quest for good. Texts and go action come from one table, looked up by the quest's condition
 * string.
 */
#include "progression/quests/IQuest.h"

#include "core/QuestEventDispatcher.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/types/QuestConditions.h"
#include "progression/quests/QuestGoAction.h"
#include "state/CheckLiveTime.h"

#include <cmath>
#include <string_view>

namespace {
struct ConditionTexts {
    std::string_view condition, name, description;
    QuestGoAction go;
};

using Go = QuestGoAction;
// The condition is matched by its exact text. A condition with no entry keeps the name and
// description it already has, but SetGoAction gives it an empty action, so callers must test act
// before running it.
constexpr ConditionTexts kTexts[] = {
    {"ANY_ENEMY", "txt_quest_kill_name", "txt_quest_kill_require", Go::Campaign()},
    {"RANDOM_SHIP", "txt_quest_test_ride_name", "txt_quest_test_ride_require", Go::Campaign()},
    {"ANY_ENEMY_WEEKLY", "txt_quest_kill_name", "txt_quest_kill_require", Go::Campaign()},
    {"ANY_ENEMY_ACHIEVEMENTS", "txt_quest_kill_enemy_achievements", "txt_quest_kill_enemy_achievements",
     Go::Campaign()},
    {"SPEND_CRYSTAL", "txt_quest_spent_crystal_name", "txt_quest_spent_crystal_require",
     Go::Tab(TAB_TYPE::TAB_GACHA, UNLOCK_PROGRESS::UNLOCK_GACHA)},
    {"SPEND_GOLD", "txt_quest_spent_gold_name", "txt_quest_spent_gold_require", Go::Upgrade()},
    {"UPGRADE", "txt_quest_upgrade_name", "txt_quest_upgrade_require", Go::Upgrade()},
    {"USE_BOOSTER_ACHIEVEMENTS", "txt_quest_use_booster_achievements", "txt_quest_use_booster_achievements",
     Go::Upgrade()},
    {"TOTAL_LEVEL_SHIP_ACHIEVEMENTS", "txt_quest_total_level_ship_achievements",
     "txt_quest_total_level_ship_achievements", Go::Upgrade()},
    {"PASS_WAVE_WITH_TIME", "txt_quest_pass_wave_name", "txt_quest_pass_wave_require", Go::Campaign()},
    {"GET_STAR_ACHIEVEMENTS", "txt_quest_get_star_achievements", "txt_quest_get_star_achievements",
     Go::Campaign()},
    {"POWER_UP_COLLECTED", "txt_quest_collect_power", "txt_quest_collect_power_require", Go::Campaign()},
    {"KILL_ENEMY_OVERLOAD", "txt_quest_overload_kill", "txt_quest_overload_kill_require", Go::Campaign()},
    {"PICK_GOLD", "txt_quest_collect_gold", "txt_quest_collect_gold_require", Go::Campaign()},
    {"COLLECTION_SHIP_ACHIEVEMENTS", "txt_quest_collection_ship_achievements",
     "txt_quest_collection_ship_achievements", Go::Upgrade()},
    {"COMPLETE_A_DAILY_QUEST", "txt_quest_complete_a_daily_quest", "txt_quest_complete_a_daily_quest",
     Go::Campaign()},
    {"PASS_WAVE_X_ENDLESS_WEEKLY", "txt_quest_pass_endless", "txt_quest_pass_endless_require", Go::Endless()},
    {"PASS_X_CAMPAIGN", "txt_quest_pass_campaign", "txt_quest_pass_campaign_require", Go::Campaign()},
    {"PASS_WAVE_X_ENDLESS", "txt_quest_pass_endless", "txt_quest_pass_endless_require", Go::Endless()},
    {"PASS_X_CAMPAIGN_ACHIEVEMENTS", "txt_quest_pass_x_campaign_achievements",
     "txt_quest_pass_x_campaign_achievements", Go::Campaign()},
    {"PASS_WAVE_X_ENDLESS_ACHIEVEMENTS", "txt_quest_pass_wave_x_endless_achievements",
     "txt_quest_pass_wave_x_endless_achievements", Go::Endless()},
    {"KILLER_BOSS_WEEKLY", "txt_quest_boss", "txt_quest_boss_require", Go::Campaign()},
    {"KILLER_MINIBOSS_WEEKLY", "txt_quest_mini_boss", "txt_quest_mini_boss_require", Go::Campaign()},
    {"KILLER_BOSS", "txt_quest_boss", "txt_quest_boss_require", Go::Campaign()},
    {"KILLER_MINIBOSS", "txt_quest_mini_boss", "txt_quest_mini_boss_require", Go::Campaign()},
    {"VIDEO_ADS", "txt_quest_ads", "txt_quest_require", Go::Nothing()},
    {"LOGIN", "txt_quest_daily_gift", "txt_quest_daily_gift", Go::None()},
};

const ConditionTexts* TextsOf(std::string_view condition) {
    for (const ConditionTexts& entry : kTexts)
        if (entry.condition == condition)
            return &entry;
    return nullptr;
}

const IQuestConfig* Config() {
    return &UIConfig::Instance().GetQuestConfig();
}
} // namespace

float QuestFactValue(const std::any& param) {
    // any_cast matches the exact stored type, so each numeric type is tried in turn: a fact posted
    // as int 5 fails the float cast and comes back as 5.0. The pointer form returns null on a
    // mismatch instead of throwing.
    if (const float* f = std::any_cast<float>(&param))
        return *f;
    if (const int* i = std::any_cast<int>(&param))
        return static_cast<float>(*i);
    if (const double* d = std::any_cast<double>(&param))
        return static_cast<float>(*d);
    return 0;
}

void IQuest::CheckStatus() {
    // isFinish works as a latch. Later facts still add to curProgress, but the notice and the
    // advert subtraction do not run again until a new rung clears the flag.
    if (curProgress < sumValQuest || isFinish)
        return;
    // With a target of 3, an advert quest that reaches 4 finishes and keeps 1 towards its next
    // rung, while any other kind stays at 4.
    isFinish = true;
    // An advert quest counts each rung afresh.
    if (strCondition == "VIDEO_ADS")
        curProgress -= sumValQuest;
    if (CheckLiveTime* ticker = CheckLiveTime::Instance())
        ticker->ShowNotiFinishQuest();
}

bool IQuest::UpdateNewLevelContent() {
    if (!isFinish || isFinishAll)
        return false;
    // The finish is counted before the config is asked about a next rung. That question carries
    // only the type and condition, not a rung number, so keep this order.
    if (DataKeeper* keeper = GameData::Keeper())
        keeper->CountFinishQuest(strTypeQuest, strCondition);
    const IQuestConfig* config = Config();
    if (config && config->IsHasNextLevelQuest(strTypeQuest, strCondition)) {
        // The new rung's target is loaded before isFinish is cleared. CheckStatus is not run here,
        // so progress that already meets the new target finishes the rung at the next progress
        // call or screen refresh.
        GetContent();
        questFinishViewed = false;
        isFinish = false;
        return true;
    }
    // On the last rung isFinish stays true, so a second call is turned away at the top and the
    // finish is neither counted nor posted twice. The flag is set before the event goes out, so
    // listeners see the quest already closed.
    isFinishAll = true;
    QuestEventDispatcher::Instance()->PostEvent(EventID::COMPLETE_A_DAILY_QUEST, 1.0f);
    return false;
}

void IQuest::GetContentFromCondition(const std::string& quest_mode, const std::string& quest_type) {
    strCondition = quest_type;
    strTypeQuest = quest_mode;
    const IQuestConfig* config = Config();
    sumValQuest = config ? config->GetValueTargetQuest(quest_mode, quest_type, false) : 0;
    const QuestReward* rung = config ? config->GetRewardQuest(quest_mode, quest_type) : nullptr;
    reward = rung ? rung->itemReward : ITEM_NAME::GOLD_SMALL_AMOUNT;
    sumReward = rung ? rung->sumReward : 0;
    // The bonus depends on the reward item, so reward must be set before this call. Without a
    // configured rung the item falls back to gold with an amount of 0, and an achievement then
    // pays the bonus alone.
    if (QuestConditions::IsAchievement(strCondition))
        sumReward += GetMultiReward();
}

float IQuest::GetMultiReward() const {
    if (reward != ITEM_NAME::GOLD_SMALL_AMOUNT)
        return 0;
    DataKeeper* keeper = GameData::Keeper();
    int level = keeper ? keeper->GetCurrentLevelUnlockProgression() : 1;
    // The division by 8.0f keeps the fraction for ceil to round up: level 8 gives 1 - 1 = 0, level
    // 9 gives 2 - 1 and so 125, and level 17 gives 250.
    return 125.0f * (std::ceil(level / 8.0f) - 1);
}

void IQuest::ApplyConditionTexts() {
    if (const ConditionTexts* texts = TextsOf(strCondition)) {
        name = texts->name;
        description = texts->description;
    }
}

void IQuest::SetGoAction() {
    const ConditionTexts* texts = TextsOf(strCondition);
    act = texts ? texts->go.Action() : std::function<void()>();
}

bool IQuest::FirstLoadWithDispatcher() {
    QuestEventDispatcher* dispatcher = QuestEventDispatcher::Instance();
    // The dispatcher's id is compared instead of a plain flag, so a newly made dispatcher gets the
    // handlers again. Repeated loads on the same one register nothing, which keeps a fact from
    // being counted twice.
    if (dispatcher->id() == registration_.dispatcher)
        return false;
    registration_.dispatcher = dispatcher->id();
    return true;
}

void IQuest::ListenWith(EventID id, std::function<void(const std::any&)> call) {
    QuestEventDispatcher::Instance()->RegisterListener(
        id, EventDispatcher::Callback(this, "quest", std::move(call)));
}

void IQuest::AddProgress(float amount) {
    curProgress += amount;
    CheckStatus();
}

void IQuest::SetProgress(float value) {
    curProgress = value;
    CheckStatus();
}

// The reward is stored as its number, so renumbering ITEM_NAME would change the meaning of saved
// quests. The keys must match those in FromJson.
nlohmann::ordered_json IQuest::ToJson() const {
    return {{"curProgress", curProgress},
            {"sumValQuest", sumValQuest},
            {"valTarget", valTarget},
            {"conditionVal", conditionVal},
            {"isFinish", isFinish},
            {"description", description},
            {"name", name},
            {"levelQuest", levelQuest},
            {"strCondition", strCondition},
            {"strTypeQuest", strTypeQuest},
            {"reward", static_cast<int>(reward)},
            {"sumReward", sumReward},
            {"questFinishViewed", questFinishViewed},
            {"isFinishAll", isFinishAll}};
}

void IQuest::FromJson(const nlohmann::json& record) {
    // Fields are written one by one as they are read, so when a value of the wrong type throws,
    // the fields before it have already changed.
    auto read = [&record](const char* key, auto& field) {
        if (auto it = record.find(key); it != record.end())
            it->get_to(field);
    };
    read("curProgress", curProgress);
    read("sumValQuest", sumValQuest);
    read("valTarget", valTarget);
    read("conditionVal", conditionVal);
    read("isFinish", isFinish);
    read("description", description);
    read("name", name);
    read("levelQuest", levelQuest);
    read("strCondition", strCondition);
    read("strTypeQuest", strTypeQuest);
    // The enum is read through an int that starts at the current reward, so a record without the
    // key leaves the reward as it was.
    int item = static_cast<int>(reward);
    read("reward", item);
    reward = static_cast<ITEM_NAME>(item);
    read("sumReward", sumReward);
    read("questFinishViewed", questFinishViewed);
    read("isFinishAll", isFinishAll);
}
