#pragma once

#include "progression/EnemyName.h"

// The quest collector: gameplay and the play state report facts here, and it posts them on the quest
// bus. Only the reports of spending and ship changes are here so far; the rest is filled in by the
// quest system.
class QuestDataCollection {
public:
    // The spent amount (positive) as the argument of NOTI_SPEND_GOLD / NOTI_SPEND_CRYSTAL.
    static void SpendGold(float val);
    static void SpendCrystal(float val);
    // NOTI_UPGRADE / NOTI_EVOLVE with no argument.
    static void UpgradeShip();
    static void EvolveShip();
    // NOTI_ENEMY_KILLED with the chosen ship's id, and NOTI_KILLED_XENEMY_WITH_OVERLOAD while the
    // ship's overload is on. The kind is not used.
    static void KilledEnemy(ENEMY_NAME enemyName);
    // NOTI_HOADER_KILLER with no argument, whether the gold carrier was killed or retreated.
    static void KilledHoader();
    // The shield is up / down: DisableShield posts NOTI_PASS_XWAVE_WITH_SHIELD with the shield tally.
    static void EnableShield();
    static void DisableShield();
    // NOTI_GOLD_COLLECTED with no argument, for every coin picked up.
    static void PickGold();
    // USE_BOOSTER_ACHIVEMENTS with no argument, for each booster applied at the start of a level.
    static void UseBoosterAchivements();

    // The end of a campaign wave that is not the last, with its clock: it counts for the shield tally
    // while the shield is up; a wave of 26 s or more means the level is not passed with every wave in time.
    static void PassWaveCampaignMode(float time);
    // A campaign level won: NOTI_PASS_LEVEL_NOTREVIVE (when the match had no revive),
    // NOTI_PASS_WAVE_WITH_TIME (when every wave was in time) and NOTI_PASS_NEWCAMPAIGN, with the level.
    static void NotiUserPassLevel(int level);

    static inline bool isShieldActived = false;
    static inline bool everyWaveInTime = true;
    static inline float shieldTally = 0; // waves passed with the shield up
};
