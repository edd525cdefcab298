/*
 * Turns what happens in play into the events that quests listen to. Each scene's bus is handed to
 * Listen, whose handlers call the static methods; these either post an event at once or note
 * something in the single collector. The noted flags cover overload, shield, a slow wave and a
 * revive, and they decide which events a kill or a passed level posts. Choosing a campaign level
 * clears them all through ResetDataPlay.
 */
#include "progression/quests/QuestDataCollection.h"

#include "core/QuestEventDispatcher.h"
#include "data/GameData.h"
#include "data/types/PlayEvents.h"
#include "data/types/PlayerEvents.h"
#include "state/UIPlayerInfor.h"

#include <any>

namespace {
// The shared way out for quest events. std::any keeps the exact type it was given, so a listener
// must cast to that type: a float payload can't be read as an int.
void PostCollectionEvent(EventID id, const std::any& param = {}) {
    QuestEventDispatcher::Instance()->PostEvent(id, param);
}

// Counts a cleared wave only while the shield is up; the wave methods of both modes go through
// here.
void CountShieldWave() {
    QuestDataCollection& c = QuestDataCollection::Instance();
    if (c.isShieldActived)
        c.wavePassedWithShield += 1;
}
} // namespace

namespace {
// What the player does outside the pieces of play: spending, the ships, the end screens' counts.
void ListenToPlayer(EventDispatcher& bus, QuestDataCollection* self) {
    using Q = QuestDataCollection;
    // One event covers both currencies, and its flag picks which quest event is posted.
    bus.Subscribe<CurrencySpent>(self, "quest", [](const CurrencySpent& e) {
        e.crystals ? Q::SpendCrystal(e.amount) : Q::SpendGold(e.amount);
    });
    // Kinds other than Upgrade and Evolve post nothing.
    bus.Subscribe<ShipImproved>(self, "quest", [](const ShipImproved& e) {
        if (e.kind == ShipImproved::Kind::Upgrade)
            Q::UpgradeShip();
        else if (e.kind == ShipImproved::Kind::Evolve)
            Q::EvolveShip();
    });
    bus.Subscribe<HangarTotal>(self, "quest", [](const HangarTotal& e) {
        e.kind == HangarTotal::Kind::Levels ? Q::TotalLevelShipAchivements(e.value)
                                            : Q::CollectionShipAchievements(e.value);
    });
    bus.Subscribe<CampaignLevelChosen>(self, "quest", [](const CampaignLevelChosen&) { Q::ResetDataPlay(); });
    bus.Subscribe<ReviveUsed>(self, "quest", [](const ReviveUsed&) { Q::UseRevive(); });
    bus.Subscribe<LevelWon>(
        self, "quest", [](const LevelWon& e) { Q::PassXCampaingnAchievements(static_cast<float>(e.level)); });
    // Only a three-star result counts as a good rating.
    bus.Subscribe<LevelRated>(self, "quest", [](const LevelRated& e) {
        if (e.stars == 3)
            Q::SetGetGoodRating(e.level);
    });
    bus.Subscribe<CampaignWon>(self, "quest", [](const CampaignWon& e) {
        Q::GetStarAchievements(static_cast<float>(e.totalStars));
    });
    bus.Subscribe<EndlessWavesRewarded>(self, "quest", [](const EndlessWavesRewarded& e) {
        Q::PassWaveXEndlessAchievements(static_cast<float>(e.passed));
    });
}

// Every scene's bus, as it starts, carries what play tells to the quest collector.
[[maybe_unused]] const bool kListening = (EventDispatcher::AddStartStep(&QuestDataCollection::Listen), true);
} // namespace

// Built on first use and kept until the program ends, so the static methods reach the same flags
// from any scene.
QuestDataCollection& QuestDataCollection::Instance() {
    static QuestDataCollection collector;
    return collector;
}

void QuestDataCollection::Listen(EventDispatcher& bus) {
    // The collector outlives every scene, so the pointer given to each bus stays valid.
    QuestDataCollection* self = &Instance();
    // The name passed is the same for each enemy shot down, and KilledEnemy doesn't read it.
    bus.Subscribe<EnemyShotDown>(self, "quest",
                                 [](const EnemyShotDown&) { KilledEnemy(ENEMY_NAME::WORKER); });
    bus.Subscribe<HoarderGone>(self, "quest", [](const HoarderGone&) { KilledHoader(); });
    bus.Subscribe<MiniBossKilled>(self, "quest", [](const MiniBossKilled&) { KillMiniBoss(); });
    bus.Subscribe<BossKilled>(self, "quest", [](const BossKilled&) { KillBoss(); });
    bus.Subscribe<GoldPicked>(self, "quest", [](const GoldPicked&) { PickGold(); });
    bus.Subscribe<OverloadChanged>(
        self, "quest", [](const OverloadChanged& e) { e.on ? EnableOverload() : DisableOverLoad(); });
    bus.Subscribe<ShieldChanged>(self, "quest",
                                 [](const ShieldChanged& e) { e.on ? EnableShield() : DisableShield(); });
    bus.Subscribe<BoosterUsed>(self, "quest", [](const BoosterUsed&) { UseBoosterAchivements(); });
    bus.Subscribe<CampaignWaveEnded>(self, "quest", [](const CampaignWaveEnded& e) {
        // The last wave's end is counted by the level's pass.
        if (!e.last)
            PassWaveCampaignMode(e.seconds);
    });
    bus.Subscribe<LevelPassed>(self, "quest", [](const LevelPassed& e) { NotiUserPassLevel(e.level); });
    bus.Subscribe<EndlessWaveCleared>(self, "quest",
                                      [](const EndlessWaveCleared&) { PassWaveEndlessMode(); });
    ListenToPlayer(bus, self);
}

// Posts a kill with the id of the chosen ship, or 0 without player info. While overload is on, the
// same kill posts a second event, so it can advance two quests.
void QuestDataCollection::KilledEnemy(ENEMY_NAME /*enemyName*/) {
    UIPlayerInfor* play = UIPlayerInfor::Instance();
    PostCollectionEvent(EventID::NOTI_ENEMY_KILLED, play ? play->CurrentChosenShip().shipId : 0);
    if (Instance().isOverloadActived)
        PostCollectionEvent(EventID::NOTI_KILLED_XENEMY_WITH_OVERLOAD);
}

void QuestDataCollection::KilledHoader() {
    PostCollectionEvent(EventID::NOTI_HOADER_KILLER);
}

void QuestDataCollection::PassWave() {
    CountShieldWave();
}

void QuestDataCollection::PassWaveEndlessMode() {
    CountShieldWave();
    // The wave is saved before the event goes out, so a listener that reads the record finds this
    // wave in it.
    if (GameData* data = GameData::Instance(); data && data->dataKeeper)
        data->dataKeeper->SaveWavePassEndless();
    PostCollectionEvent(EventID::NOTI_PASS_WAVEX_ENDLESS);
}

void QuestDataCollection::PassWaveCampaignMode(float time) {
    CountShieldWave();
    // One slow wave marks the whole level; later quick waves don't lift the mark. A wave that
    // takes exactly kWaveTimeLimit is already too slow.
    if (time >= kWaveTimeLimit)
        Instance().isNotPassAllWaveInTime = true;
}

// Posts up to three events for one passed level: without a revive, with every timed wave quick
// enough, and the pass itself, which is always posted.
void QuestDataCollection::NotiUserPassLevel(int level) {
    QuestDataCollection& c = Instance();
    if (!c.isUseRevive)
        PostCollectionEvent(EventID::NOTI_PASS_LEVEL_NOTREVIVE, level);
    if (!c.isNotPassAllWaveInTime)
        PostCollectionEvent(EventID::NOTI_PASS_WAVE_WITH_TIME, level);
    PostCollectionEvent(EventID::NOTI_PASS_NEWCAMPAIGN, level);
    // Cleared only after the events have read them. A revive in level 4 withholds that level's
    // no-revive event, and level 5 starts fresh.
    c.isNotPassAllWaveInTime = false;
    c.isUseRevive = false;
}

void QuestDataCollection::EnableShield() {
    Instance().isShieldActived = true;
}

void QuestDataCollection::DisableShield() {
    // The shield goes down first, then the running total is posted. The count is not cleared here:
    // two waves under one shield post 2, and one more under the next posts 3.
    Instance().isShieldActived = false;
    PostCollectionEvent(EventID::NOTI_PASS_XWAVE_WITH_SHIELD, Instance().wavePassedWithShield);
}

void QuestDataCollection::EnableOverload() {
    Instance().isOverloadActived = true;
}

void QuestDataCollection::DisableOverLoad() {
    Instance().isOverloadActived = false;
}

void QuestDataCollection::CollectPowerUp() {
    PostCollectionEvent(EventID::NOTI_POWER_UP_COLLECTED);
}

void QuestDataCollection::PickGold() {
    PostCollectionEvent(EventID::NOTI_GOLD_COLLECTED);
}

void QuestDataCollection::CollectionShipAchievements(int value) {
    // Cast to float so that achievement totals travel in the same payload type as the star and
    // level ones.
    PostCollectionEvent(EventID::COLLECTION_SHIP_ACHIEVEMENTS, static_cast<float>(value));
}

void QuestDataCollection::EvolveShip() {
    PostCollectionEvent(EventID::NOTI_EVOLVE);
}

void QuestDataCollection::SpendCrystal(float val) {
    // The amount travels with the event, so one large purchase counts in full rather than as one
    // step.
    PostCollectionEvent(EventID::NOTI_SPEND_CRYSTAL, val);
}

void QuestDataCollection::SpendGold(float val) {
    PostCollectionEvent(EventID::NOTI_SPEND_GOLD, val);
}

void QuestDataCollection::UpgradeShip() {
    PostCollectionEvent(EventID::NOTI_UPGRADE);
}

void QuestDataCollection::UseBoosterAchivements() {
    PostCollectionEvent(EventID::USE_BOOSTER_ACHIVEMENTS);
}

void QuestDataCollection::TotalLevelShipAchivements(int sumLevelShips) {
    // Carries the sum over the ships, not the levels just gained.
    PostCollectionEvent(EventID::TOTAL_LEVEL_SHIP_ACHIEVEMENTS, static_cast<float>(sumLevelShips));
}

void QuestDataCollection::KillMiniBoss() {
    PostCollectionEvent(EventID::NOTI_MINI_BOSS_KILLED);
}

void QuestDataCollection::KillBoss() {
    PostCollectionEvent(EventID::NOTI_BOSS_KILLED);
}

void QuestDataCollection::GetStarAchievements(float val) {
    PostCollectionEvent(EventID::GET_STAR_ACHIEVEMENTS, val);
}

void QuestDataCollection::SetGetGoodRating(int level) {
    // The level goes out as an int, unlike the float sent by PassXCampaingnAchievements.
    PostCollectionEvent(EventID::NOTI_GET_GOODRATING, level);
}

void QuestDataCollection::PassXCampaingnAchievements(float level) {
    PostCollectionEvent(EventID::PASS_X_CAMPAIGN_ACHIEVEMENTS, level);
}

void QuestDataCollection::PassWaveXEndlessAchievements(float level) {
    PostCollectionEvent(EventID::PASS_WAVE_X_ENDLESS_ACHIEVEMENTS, level);
}

void QuestDataCollection::UseRevive() {
    // Only noted here; NotiUserPassLevel reads it when the level is passed.
    Instance().isUseRevive = true;
}

// Starts a chosen level with nothing carried over from the last one. The shield count is zeroed
// here too, which passing a level does not do.
void QuestDataCollection::ResetDataPlay() {
    QuestDataCollection& c = Instance();
    c.isOverloadActived = false;
    c.isShieldActived = false;
    c.isNotPassAllWaveInTime = false;
    c.isUseRevive = false;
    c.wavePassedWithShield = 0;
}
