/*
 * Runs two timers on game time and answers questions about the player's progress by reading the
 * save, the configuration and the quest store at each call. The timers renew stamps in the save
 * and queue tutorials; the ShowNoti methods work out a result and post it as an event for the
 * displays. Where the save, quest store or player object is missing, the answers fall back to
 * zero, false or an empty list. ShowNotiCanEvolve fills the list whose size SetViewedShipCanEvolve
 * stores, so it has to run first.
 */
#include "state/CheckLiveTime.h"

#include "core/EventDispatcher.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "state/PlayServices.h"
#include "state/QuestBook.h"
#include "state/UIPlayerInfor.h"

#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

#include <algorithm>
#include <any>

namespace {

// Set by the first Awake and cleared only when that same object is destroyed.
CheckLiveTime* liveTimeInstance = nullptr;

void PostLiveTimeEvent(EventID id, const std::any& param = std::any()) {
    EventDispatcher::Instance()->PostEvent(id, param);
}

// These names serve the log line in CheckTutorialFocus. MAX and values outside the enum both give
// "MAX".
const char* TutorialName(TutorialData tutorial) {
    switch (tutorial) {
    case TutorialData::UpgradeShip:
        return "UpgradeShip";
    case TutorialData::UnlockShip:
        return "UnlockShip";
    case TutorialData::SelectNewShip:
        return "SelectNewShip";
    case TutorialData::EvolveShip:
        return "EvolveShip";
    case TutorialData::Gacha:
        return "Gacha";
    case TutorialData::DailyQuest:
        return "DailyQuest";
    case TutorialData::Achievement:
        return "Achievement";
    case TutorialData::Endless:
        return "Endless";
    case TutorialData::PilotTraining:
        return "PilotTraining";
    case TutorialData::Booster:
        return "Booster";
    case TutorialData::BackToCampaign:
        return "BackToCampaign";
    case TutorialData::MAX:
        break;
    }
    return "MAX";
}

// Tutorials that announce themselves only to a player who has finished none yet.
bool IsFirstOnly(TutorialData tutorial) {
    switch (tutorial) {
    case TutorialData::SelectNewShip:
    case TutorialData::Gacha:
    case TutorialData::DailyQuest:
    case TutorialData::Achievement:
    case TutorialData::Endless:
    case TutorialData::Booster:
        return true;
    default:
        return false;
    }
}

bool Contains(const std::vector<TutorialData>& list, TutorialData tutorial) {
    return std::find(list.begin(), list.end(), tutorial) != list.end();
}

// Names for the bool that the quest helpers take, so that calls read clearly.
constexpr bool kDaily = true, kAchievements = false;

// With no quest store the list is empty, which the tutorial conditions read as nothing finished.
CheckLiveTime::QuestList AnnouncedInLevel(bool daily) {
    const QuestBook* quests = QuestBook::Current();
    return quests ? quests->UnviewedFinishedInLevel(daily) : CheckLiveTime::QuestList{};
}

bool AnyUnviewedFinish(bool daily) {
    const QuestBook* quests = QuestBook::Current();
    return quests && quests->AnyUnviewedFinished(daily);
}

bool QuestUnviewed(std::string_view condition) {
    const QuestBook* quests = QuestBook::Current();
    return quests && quests->QuestUnviewed(condition);
}

const UpgradeConfig& Upgrades() {
    return UIConfig::Instance().GetUpgradeConfig();
}

// With no player object each ship counts as holding 0 pieces.
int PiecesOf(int shipId) {
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    return player ? player->GetShipPieceQuantity(shipId) : 0;
}

} // namespace

CheckLiveTime* CheckLiveTime::Instance() {
    return liveTimeInstance;
}

void CheckLiveTime::Awake() {
    if (liveTimeInstance && liveTimeInstance != this) {
        // The copy leaves before the lines below, so it neither replaces the live ticker nor is
        // kept across scenes.
        engine::Destroy(gameObject());
        return;
    }
    liveTimeInstance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void CheckLiveTime::OnDestroy() {
    // A copy destroyed by Awake also comes through here; the test keeps it from clearing the
    // pointer to the live ticker.
    if (liveTimeInstance == this)
        liveTimeInstance = nullptr;
}

void CheckLiveTime::Init() {
    // Assigning replaces the whole list, so a repeated call does not double the names.
    listBuff = {ToString(ITEM_NAME::HERO_GALAXY), ToString(ITEM_NAME::BRAVE_PILOT),
                ToString(ITEM_NAME::GOLD_BOOST)};
    listIdShipCanEvolve.clear();
}

void CheckLiveTime::Update() {
    // The time past a cycle's end is dropped, not carried over: a cycle lasts at least its period.
    float dt = engine::Time::deltaTime();
    checkTime1P += dt;
    // The counter restarts before the save is tested, so a tick that finds no save is skipped, not
    // held back: the next try comes a full period later.
    if (checkTime1P > 60) {
        checkTime1P = 0;
        if (GameData::Keeper()) {
            CheckOffersRevive();
            CheckDailyQuestRefresh();
            CheckExpireBuff();
        }
    }
    checkTime1s += dt;
    if (checkTime1s > 1) {
        checkTime1s = 0;
        if (GameData::Keeper()) {
            CheckOfferPacks();
            CheckTutorialFocus();
        }
    }
}

void CheckLiveTime::CheckOffersRevive() {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper)
        return;
    int stamp = keeper->GetTimeOffersRevive();
    // A stamp of 0 or less means that none was made. Otherwise the window is renewed as soon as it
    // is full: a stamp of 1000 stands at 4599 and is renewed at 4600.
    if (stamp <= 0 || Static::CurrentTimeInSecond() - stamp >= kReviveOfferWindow)
        keeper->CreateTimeOffersRevive();
}

void CheckLiveTime::CheckDailyQuestRefresh() {
    if (QuestBook* quests = QuestBook::Current())
        quests->CheckRefeshDailyQuest();
}

void CheckLiveTime::CheckExpireBuff() {
    PostLiveTimeEvent(EventID::UPDATE_BUFF);
}

void CheckLiveTime::CheckOfferPacks() {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper)
        return;
    // Member pointers let one loop serve all the packs. A new pack needs one row: how to read its
    // stamp, renew it and set its offer, and its period in seconds.
    struct Cycle {
        int (DataKeeper::*stamp)(bool);
        void (DataKeeper::*renew)();
        int (DataKeeper::*offer)(int);
        int period;
    };
    static constexpr Cycle cycles[] = {
        {&DataKeeper::GetBravePackTime, &DataKeeper::CreateBravePackTime, &DataKeeper::CheckCanOfferBravePack,
         kBravePackCycle},
        {&DataKeeper::GetEvolveEpicShipPackTime, &DataKeeper::CreateEvolveEpicShipPackTime,
         &DataKeeper::CheckCanOfferEvolveEpic, kEvolvePackCycle},
        {&DataKeeper::GetEvolveRareShipPackTime, &DataKeeper::CreateEvolveRareShipPackTime,
         &DataKeeper::CheckCanOfferEvolveRare, kEvolvePackCycle},
        {&DataKeeper::GetEnhancementPackTime, &DataKeeper::CreateEnhancementPackTime,
         &DataKeeper::CheckCanOfferEnhancement, kEnhancementCycle},
        {&DataKeeper::GetSurvivalKitPackTime, &DataKeeper::CreateSurvivalKitPackTime,
         &DataKeeper::CheckCanOfferSurvivalKit, kSurvivalKitCycle},
    };
    int64_t now = Static::CurrentTimeInSecond();
    for (const Cycle& cycle : cycles) {
        // A pack never offered has no stamp and no cycle to run.
        int stamp = (keeper->*cycle.stamp)(false);
        // The comparison is strict: with a stamp of 1000 and a period of 86400, nothing happens at
        // 87400 and the pack is renewed from 87401.
        if (stamp > 0 && now - stamp > cycle.period) {
            (keeper->*cycle.renew)();
            (keeper->*cycle.offer)(0);
        }
    }
}

void CheckLiveTime::CheckTutorialFocus() {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper || !keeper->GetEnableTutorial())
        return;
    // Walks the enum by value, so its members must run from 0 to MAX without gaps. Several
    // tutorials can join the queue in one pass, in enum order.
    for (int value = 0; value < static_cast<int>(TutorialData::MAX); ++value) {
        auto tutorial = static_cast<TutorialData>(value);
        // Finished and waiting tutorials are skipped before their condition is tested, because
        // testing it can write to the settings.
        if (Contains(keeper->GetTutorialSuccess(), tutorial) ||
            Contains(keeper->GetTutorialQueue(), tutorial))
            continue;
        if (!TutorialConditionHolds(tutorial, *keeper))
            continue;
        keeper->ChangeTutorialQueue(tutorial, true);
        engine::Log::Info("__________________ add to queue: {}", TutorialName(tutorial));
        // The queue is read after the add, so a size of 1 means it was empty before. If two
        // tutorials join in one pass, the second finds a size of 2 and is not announced.
        bool announce = keeper->GetTutorialQueue().size() == 1 &&
                        (!IsFirstOnly(tutorial) || keeper->GetTutorialSuccess().empty());
        if (announce)
            PostLiveTimeEvent(EventID::UPDATE_STATE_TUTORIAL);
    }
}

// This is more than a test: the UnlockShip and EvolveShip cases also store the first matching
// ship's id in the settings, replacing the id stored before.
bool CheckLiveTime::TutorialConditionHolds(TutorialData tutorial, DataKeeper& keeper) {
    int maxLevel = keeper.GetMaxLevel();
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    switch (tutorial) {
    case TutorialData::UpgradeShip:
        // The price must be strictly below the gold held: a price of 500 fails with 500 gold and
        // passes with 501.
        return maxLevel >= 4 && player && player->GetGoldForLevelUp(0) < static_cast<float>(keeper.Gold());
    case TutorialData::UnlockShip:
        // Only the pieces held count here, not whether the ship is owned already.
        for (int ship = 1; ship < Upgrades().GetSumShip(); ++ship) {
            // Stage 0 is the price of a ship not yet owned, the same one ShowNotiCanEvolve uses.
            // The search starts at 1, so ship 0 is never offered.
            if (PiecesOf(ship) >= UIPlayerInfor::GetNumPieceToEvolve(0)) {
                engine::SettingsStore::SetInt("tut_unlock", ship);
                return true;
            }
        }
        return false;
    case TutorialData::SelectNewShip:
        return keeper.GetShipCount() >= 2;
    case TutorialData::EvolveShip:
        for (int ship = 0; ship < Upgrades().GetSumShip(); ++ship) {
            // Stage 1 is the price of a first evolve, as for a ship whose evolve is 0 in
            // FirstShipReadyToEvolve.
            if (PiecesOf(ship) >= UIPlayerInfor::GetNumPieceToEvolve(1)) {
                engine::SettingsStore::SetInt("tut_evolve_ship", ship);
                return true;
            }
        }
        return false;
    case TutorialData::Gacha:
        return maxLevel >= 13;
    case TutorialData::DailyQuest:
        return maxLevel >= 11 && !GetFinishDailyQuestInGame().empty();
    case TutorialData::Achievement:
        return maxLevel >= 11 && !GetFinishAchivementsQuestInGame().empty();
    case TutorialData::Endless:
        return IsUnlockProgression(UNLOCK_PROGRESS::UNLOCK_ENDLESS);
    case TutorialData::PilotTraining:
        return keeper.TrainingCardAmount() >= 2;
    case TutorialData::Booster:
        return maxLevel >= 8 && (keeper.BoosterGunCount() > 0 || keeper.BoosterShieldCount() > 0 ||
                                 keeper.BoosterOverloadCount() > 0);
    // BackToCampaign never holds here, so CheckTutorialFocus does not queue it.
    case TutorialData::BackToCampaign:
    case TutorialData::MAX:
        break;
    }
    return false;
}

bool CheckLiveTime::IsUnlockProgression(UNLOCK_PROGRESS feature) const {
    DataKeeper* keeper = GameData::Keeper();
    // Without a save the level counts as 0, and the configuration still decides what that level
    // opens.
    int level = keeper ? keeper->GetCurrentLevelUnlockProgression() : 0;
    return UIConfig::Instance().GetUnlockConfig().CheckAbleUnlockProgression(feature, level);
}

void CheckLiveTime::ShowNotiCanEvolve() {
    // Both results are cleared before the save is tested, so a missing save leaves no old ones
    // behind. In that case no event is posted.
    canUnlockOrEvolve = false;
    listIdShipCanEvolve.clear();
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper)
        return;
    // While evolving is still locked the list stays empty, which also keeps the dot off for a seen
    // count of 0 or more.
    if (IsUnlockProgression(UNLOCK_PROGRESS::UNLOCK_EVOLVESHIP)) {
        for (const auto& [shipId, row] : Upgrades().dicShipConfig()) {
            const ShipInfo* owned = keeper->GetShipInfo(shipId);
            int pieces = PiecesOf(shipId);
            // An owned ship needs the pieces for its next stage and room below its maximum: at
            // evolve 2 it is asked for the price of stage 3. A ship not owned needs the price of
            // stage 0.
            bool counts = owned ? pieces >= UIPlayerInfor::GetNumPieceToEvolve(owned->evolve + 1) &&
                                      owned->evolve < row.max_evolve
                                : pieces >= UIPlayerInfor::GetNumPieceToEvolve(0);
            if (counts)
                listIdShipCanEvolve.push_back(shipId);
        }
    }
    // The save holds how many ready ships the player has seen. With 2 seen and 3 ready the dot
    // goes on; with 3 and 3 it stays off.
    canUnlockOrEvolve = keeper->GetSumShipCanEvolve() < static_cast<int>(listIdShipCanEvolve.size());
    PostLiveTimeEvent(EventID::NOTI_CAN_EVOLVE);
}

// Marks the ships found by the last ShowNotiCanEvolve as seen. The flag itself changes only when
// that method runs again.
void CheckLiveTime::SetViewedShipCanEvolve() {
    if (DataKeeper* keeper = GameData::Keeper())
        keeper->SetSumShipCanEvolve(static_cast<int>(listIdShipCanEvolve.size()));
}

// Keeps the seen count in step with a ready list that has lost a ship: from 3 seen and 3 ready it
// goes to 2 and 2, so a new third ship lights the dot again.
void CheckLiveTime::HasShipEvolve() {
    if (DataKeeper* keeper = GameData::Keeper())
        keeper->SetSumShipCanEvolve(keeper->GetSumShipCanEvolve() - 1);
}

int CheckLiveTime::FirstShipReadyToEvolve() {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper)
        return -1;
    for (const auto& [shipId, row] : Upgrades().dicShipConfig()) {
        const ShipInfo* owned = keeper->GetShipInfo(shipId);
        // The maximum is tested before the price, so no price is asked for a stage beyond it.
        if (owned && owned->evolve < row.max_evolve &&
            PiecesOf(shipId) >= UIPlayerInfor::GetNumPieceToEvolve(owned->evolve + 1))
            return shipId;
    }
    return -1;
}

bool CheckLiveTime::CheckCanShowTutEvolve() {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper || !keeper->IsFirstTimeProgression(ToString(UNLOCK_PROGRESS::UNLOCK_EVOLVESHIP)))
        return false;
    int ship = FirstShipReadyToEvolve();
    if (ship < 0)
        return false;
    // Written only on success. After a false result the field still holds its earlier value, so
    // callers must check the result before using it.
    idShipCanEvolve = ship;
    return true;
}

void CheckLiveTime::ShowNotiFinishQuest() {
    DataKeeper* keeper = GameData::Keeper();
    const PlayServices* services = PlayServices::Current();
    // The advert quest counts only when a video is ready, the waiting time has passed and its
    // finish is unseen. The keeper is tested before it is read, as there may be no save yet.
    bool advertQuestDue = services && services->VideoAdsReady() && keeper &&
                          keeper->TimesSinceLastWatchAdsQuest() >= Static::resetAdsQuestTime &&
                          QuestUnviewed("VIDEO_ADS");
    hasFinishDailyQuest = AnyUnviewedFinish(kDaily) || advertQuestDue || QuestUnviewed("LOGIN");
    hasFinishAchievement = AnyUnviewedFinish(kAchievements);
    // One bool covers both sets: a finished daily quest alone makes it true. The event is posted
    // with false too, so a display can clear its mark.
    PostLiveTimeEvent(EventID::HasFinishQuest, hasFinishDailyQuest || hasFinishAchievement);
}

CheckLiveTime::QuestList CheckLiveTime::GetFinishDailyQuestInGame() const {
    return AnnouncedInLevel(kDaily);
}

CheckLiveTime::QuestList CheckLiveTime::GetFinishAchivementsQuestInGame() const {
    return AnnouncedInLevel(kAchievements);
}

bool CheckLiveTime::CheckHasNewUnLockProgress() const {
    DataKeeper* keeper = GameData::Keeper();
    if (Static::isUnlockAll || !keeper)
        return false;
    // The list is fixed, so a new feature has to be added here before it can be reported. One
    // match is enough to end the search.
    for (UNLOCK_PROGRESS feature : {UNLOCK_PROGRESS::UNLOCK_SHOP, UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP,
                                    UNLOCK_PROGRESS::UNLOCK_EVOLVESHIP, UNLOCK_PROGRESS::UNLOCK_QUEST,
                                    UNLOCK_PROGRESS::UNLOCK_GACHA, UNLOCK_PROGRESS::UNLOCK_ENDLESS,
                                    UNLOCK_PROGRESS::UNLOCK_SPITFIRE, UNLOCK_PROGRESS::UNLOCK_REDTAIL}) {
        // The level must open the feature and the save must still count it as a first time.
        if (IsUnlockProgression(feature) && keeper->IsFirstTimeProgression(ToString(feature)))
            return true;
    }
    return false;
}

bool CheckLiveTime::IsShowTutProgression(UNLOCK_PROGRESS feature) const {
    DataKeeper* keeper = GameData::Keeper();
    if (Static::isUnlockAll || !keeper)
        return false;
    // A feature with an unlock level of 0 or less gets no tutorial, even if the level test would
    // pass.
    if (UIConfig::Instance().GetUnlockConfig().GetLevelUnlockProgress(feature) <= 0 ||
        !IsUnlockProgression(feature))
        return false;
    if (!keeper->IsFirstTimeProgression(ToString(feature)))
        return false;
    // The upgrade tutorial has one more condition: it is not shown to a player who already has a
    // ship above level 2. Other features pass at this point.
    return feature != UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP || !PlayerHasUpgrade();
}

bool CheckLiveTime::PlayerHasUpgrade() const {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper)
        return false;
    // The level must be above 2: ships at levels 1 and 2 do not count, but a single ship at 3 is
    // enough.
    for (int ship = 0; ship < Upgrades().GetSumShip(); ++ship)
        if (keeper->GetShipLevel(ship) > 2)
            return true;
    return false;
}

bool CheckLiveTime::IsAbleUnlockNewShip(int idShip) const {
    DataKeeper* keeper = GameData::Keeper();
    if (Static::isUnlockAll || !keeper)
        return false;
    // Ships 2 and 1 are each tied to an unlock step and are refused once that step is no longer a
    // first time. Other ids go straight to the tests for ownership and pieces.
    if (idShip == 2 && !keeper->IsFirstTimeProgression(ToString(UNLOCK_PROGRESS::UNLOCK_REDTAIL)))
        return false;
    if (idShip == 1 && !keeper->IsFirstTimeProgression(ToString(UNLOCK_PROGRESS::UNLOCK_SPITFIRE)))
        return false;
    // Pieces of a ship already owned go towards its evolves, not towards an unlock.
    if (keeper->GetShipInfo(idShip))
        return false;
    return PiecesOf(idShip) >= UIPlayerInfor::GetNumPieceToEvolve(0);
}

bool CheckLiveTime::IsWatchAdsGacha() const {
    DataKeeper* keeper = GameData::Keeper();
    // Reaching the wait exactly is enough: with a reset time of 100, 99 gives false and 100 gives
    // true.
    return keeper && static_cast<double>(keeper->TimesSinceLastWatchAdsGacha()) >=
                         static_cast<double>(Static::resetGachaTime);
}

void CheckLiveTime::ShowNotiWatchAdsGacha() {
    DataKeeper* keeper = GameData::Keeper();
    // Posted whatever the answer, so the displays also learn when the free box is not on offer or
    // its notice has been viewed.
    PostLiveTimeEvent(EventID::NOTI_FREE_SUPPLY_BOX,
                      IsWatchAdsGacha() && keeper && !keeper->IsViewedNotiAdsSupplyBox());
}

bool CheckLiveTime::CheckStatusActivedBuff(ITEM_NAME buff) const {
    DataKeeper* keeper = GameData::Keeper();
    // A remaining time of exactly 0 counts as expired.
    return keeper && keeper->GetBuffRemainTime(ToString(buff)) > 0;
}
