#pragma once

// Posters of quest facts on the main bus, from the older quest system. Nothing listens there: the live
// quests hear their facts on the quest dispatcher.
class EventQuest {
public:
    static void NotiEnemyKilled();
    static void NotiHoaderKiller();
    static void NotiSpendGold(float sum);
    static void NotiSpendCrystal(float sum);
    static void NotiUpgrade();
    static void NotiEvolve();
    static void NotiGetGoodRating();
    static void NotiPassLevelNotRevive();
    static void NotiGoldCollected(float sum);
    static void NotiPowerUpCollected();
    static void NotiPassXWaveWithShield();
    static void NotiKilledXEnemyWithOverload();
    static void NotiKillEnemyByShip(int idShip);
    static void NotiPassNewCampaign();
    static void NotiPassWaveXEndless(int wave);
    static void NotiFinishXGameQuickMode();
};
