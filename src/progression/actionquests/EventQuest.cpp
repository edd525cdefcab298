/*
 * Posts quest facts on the EventDispatcher singleton through one local helper. Amounts, ship ids
 * and wave numbers travel inside a std::any; the other facts carry an empty one. Arguments can
 * differ from those QuestDataCollection posts under the same id: a kill has no argument here but a
 * ship id there, while collected gold has a sum here and none there.
 */
#include "progression/actionquests/EventQuest.h"

#include "core/EventDispatcher.h"

namespace {
// The default is an empty std::any, so a handler must check for a value before casting.
void PostQuestEvent(EventID id, const std::any& param = {}) {
    EventDispatcher::Instance()->PostEvent(id, param);
}
} // namespace

void EventQuest::NotiEnemyKilled() {
    PostQuestEvent(EventID::NOTI_ENEMY_KILLED);
}
void EventQuest::NotiHoaderKiller() {
    PostQuestEvent(EventID::NOTI_HOADER_KILLER);
}
void EventQuest::NotiSpendGold(float sum) {
    PostQuestEvent(EventID::NOTI_SPEND_GOLD, sum);
}
void EventQuest::NotiSpendCrystal(float sum) {
    PostQuestEvent(EventID::NOTI_SPEND_CRYSTAL, sum);
}
void EventQuest::NotiUpgrade() {
    PostQuestEvent(EventID::NOTI_UPGRADE);
}
void EventQuest::NotiEvolve() {
    PostQuestEvent(EventID::NOTI_EVOLVE);
}
void EventQuest::NotiGetGoodRating() {
    PostQuestEvent(EventID::NOTI_GET_GOODRATING);
}
void EventQuest::NotiPassLevelNotRevive() {
    PostQuestEvent(EventID::NOTI_PASS_LEVEL_NOTREVIVE);
}
void EventQuest::NotiGoldCollected(float sum) {
    PostQuestEvent(EventID::NOTI_GOLD_COLLECTED, sum);
}
void EventQuest::NotiPowerUpCollected() {
    PostQuestEvent(EventID::NOTI_POWER_UP_COLLECTED);
}
void EventQuest::NotiPassXWaveWithShield() {
    PostQuestEvent(EventID::NOTI_PASS_XWAVE_WITH_SHIELD);
}
void EventQuest::NotiKilledXEnemyWithOverload() {
    PostQuestEvent(EventID::NOTI_KILLED_XENEMY_WITH_OVERLOAD);
}
// The id is stored as int, unlike the float sums; std::any_cast needs the exact type.
void EventQuest::NotiKillEnemyByShip(int idShip) {
    PostQuestEvent(EventID::NOTI_KILL_ENEMY_BY_SHIP, idShip);
}
void EventQuest::NotiPassNewCampaign() {
    PostQuestEvent(EventID::NOTI_PASS_NEWCAMPAIGN);
}
void EventQuest::NotiPassWaveXEndless(int wave) {
    PostQuestEvent(EventID::NOTI_PASS_WAVEX_ENDLESS, wave);
}
void EventQuest::NotiFinishXGameQuickMode() {
    PostQuestEvent(EventID::NOTI_FINISH_XGAME_QUICKMODE);
}
