#include "progression/actionquests/EventQuest.h"

#include "core/EventDispatcher.h"

namespace {
void Post(EventID id, const std::any& param = {}) {
    EventDispatcher::Instance()->PostEvent(id, param);
}
} // namespace

void EventQuest::NotiEnemyKilled() {
    Post(EventID::NOTI_ENEMY_KILLED);
}
void EventQuest::NotiHoaderKiller() {
    Post(EventID::NOTI_HOADER_KILLER);
}
void EventQuest::NotiSpendGold(float sum) {
    Post(EventID::NOTI_SPEND_GOLD, sum);
}
void EventQuest::NotiSpendCrystal(float sum) {
    Post(EventID::NOTI_SPEND_CRYSTAL, sum);
}
void EventQuest::NotiUpgrade() {
    Post(EventID::NOTI_UPGRADE);
}
void EventQuest::NotiEvolve() {
    Post(EventID::NOTI_EVOLVE);
}
void EventQuest::NotiGetGoodRating() {
    Post(EventID::NOTI_GET_GOODRATING);
}
void EventQuest::NotiPassLevelNotRevive() {
    Post(EventID::NOTI_PASS_LEVEL_NOTREVIVE);
}
void EventQuest::NotiGoldCollected(float sum) {
    Post(EventID::NOTI_GOLD_COLLECTED, sum);
}
void EventQuest::NotiPowerUpCollected() {
    Post(EventID::NOTI_POWER_UP_COLLECTED);
}
void EventQuest::NotiPassXWaveWithShield() {
    Post(EventID::NOTI_PASS_XWAVE_WITH_SHIELD);
}
void EventQuest::NotiKilledXEnemyWithOverload() {
    Post(EventID::NOTI_KILLED_XENEMY_WITH_OVERLOAD);
}
void EventQuest::NotiKillEnemyByShip(int idShip) {
    Post(EventID::NOTI_KILL_ENEMY_BY_SHIP, idShip);
}
void EventQuest::NotiPassNewCampaign() {
    Post(EventID::NOTI_PASS_NEWCAMPAIGN);
}
void EventQuest::NotiPassWaveXEndless(int wave) {
    Post(EventID::NOTI_PASS_WAVEX_ENDLESS, wave);
}
void EventQuest::NotiFinishXGameQuickMode() {
    Post(EventID::NOTI_FINISH_XGAME_QUICKMODE);
}
