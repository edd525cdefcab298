/*
 * Turns static gameplay calls into events on the quest dispatcher, some with a value and others
 * with an empty std::any. PassWaveCampaignMode posts nothing itself: it updates static state that
 * DisableShield and NotiUserPassLevel read later, so a wave counts only if it is reported before
 * them. That state belongs to the process, not to one match.
 */
#include "progression/QuestDataCollection.h"

#include "core/QuestEventDispatcher.h"
#include "match/GameController.h"
#include "shell/UIPlayerInfor.h"
#include "ships/ShipController.h"
#include "ui/UINaviInGame.h"

#include <any>

void QuestDataCollection::SpendGold(float val) {
    QuestEventDispatcher::Instance()->PostEvent(EventID::NOTI_SPEND_GOLD, val);
}

void QuestDataCollection::SpendCrystal(float val) {
    QuestEventDispatcher::Instance()->PostEvent(EventID::NOTI_SPEND_CRYSTAL, val);
}

void QuestDataCollection::UpgradeShip() {
    QuestEventDispatcher::Instance()->PostEvent(EventID::NOTI_UPGRADE, std::any());
}

void QuestDataCollection::EvolveShip() {
    QuestEventDispatcher::Instance()->PostEvent(EventID::NOTI_EVOLVE, std::any());
}

void QuestDataCollection::KilledEnemy(ENEMY_NAME /*enemyName*/) {
    QuestEventDispatcher* quests = QuestEventDispatcher::Instance();
    UIPlayerInfor* play = UIPlayerInfor::Instance();
    // With no UIPlayerInfor instance the id falls back to 0, so the kill is still posted.
    quests->PostEvent(EventID::NOTI_ENEMY_KILLED, play ? play->CurrentChosenShip().shipId : 0);
    GameController* match = GameController::Instance();
    // Tested left to right, so overLoading is read only when both the controller and its ship
    // exist.
    if (match && match->PlayerShip() && match->PlayerShip()->overLoading)
        quests->PostEvent(EventID::NOTI_KILLED_XENEMY_WITH_OVERLOAD, std::any());
}

void QuestDataCollection::KilledHoader() {
    QuestEventDispatcher::Instance()->PostEvent(EventID::NOTI_HOADER_KILLER, std::any());
}

void QuestDataCollection::EnableShield() {
    isShieldActived = true;
}

void QuestDataCollection::DisableShield() {
    isShieldActived = false;
    QuestEventDispatcher::Instance()->PostEvent(EventID::NOTI_PASS_XWAVE_WITH_SHIELD, shieldTally);
}

void QuestDataCollection::PickGold() {
    QuestEventDispatcher::Instance()->PostEvent(EventID::NOTI_GOLD_COLLECTED, std::any());
}

void QuestDataCollection::UseBoosterAchivements() {
    QuestEventDispatcher::Instance()->PostEvent(EventID::USE_BOOSTER_ACHIVEMENTS, std::any());
}

void QuestDataCollection::PassWaveCampaignMode(float time) {
    if (isShieldActived)
        shieldTally += 1;
    // A time of 25.9 leaves the flag alone and 26 clears it; one slow wave is enough, since later
    // fast waves do not set it back.
    if (time >= 26)
        everyWaveInTime = false;
}

void QuestDataCollection::NotiUserPassLevel(int level) {
    QuestEventDispatcher* quests = QuestEventDispatcher::Instance();
    UINaviInGame* navi = UINaviInGame::Instance();
    // A count still at kRevivesPerLevel means no revive was spent; with no UINaviInGame instance
    // the level also counts as passed without one.
    if (!navi || navi->reviveCount == UINaviInGame::kRevivesPerLevel)
        quests->PostEvent(EventID::NOTI_PASS_LEVEL_NOTREVIVE, level);
    if (everyWaveInTime)
        quests->PostEvent(EventID::NOTI_PASS_WAVE_WITH_TIME, level);
    quests->PostEvent(EventID::NOTI_PASS_NEWCAMPAIGN, level);
    // Reset only after the posts above have read it, so the next level starts with no slow wave
    // recorded.
    everyWaveInTime = true;
}
