#pragma once

#include "progression/quests/EnemyName.h"

class EventDispatcher;

// The quest collector: the screens report facts here, gameplay and the match post them on the scene's
// bus, and it posts them on the quest dispatcher with their arguments. It keeps a few flags of the level
// being played, which start over when a campaign level is started from the level confirmation.
class QuestDataCollection {
public:
    static QuestDataCollection& Instance();
    // Counts the facts of play posted on the bus from now on; done for every scene's bus as it starts.
    static void Listen(EventDispatcher& bus);

    bool isOverloadActived = false;
    bool isShieldActived = false;
    bool isNotPassAllWaveInTime = false; // a wave of the level took 26 s or more
    bool isUseRevive = false;
    float wavePassedWithShield = 0;

    // A wave of this many seconds or more means the level is not passed with every wave in time.
    static constexpr float kWaveTimeLimit = 26;

    // NOTI_ENEMY_KILLED with the flown ship's id, then NOTI_KILLED_XENEMY_WITH_OVERLOAD while the
    // overload is on. The kind is not used.
    static void KilledEnemy(ENEMY_NAME enemyName);
    // NOTI_HOADER_KILLER, whether the gold carrier was killed or retreated.
    static void KilledHoader();
    static void PassWave();
    static void PassWaveEndlessMode();
    // The end of a campaign wave that is followed by another, with its duration in seconds.
    static void PassWaveCampaignMode(float time);
    // A campaign level won, before the victory stores it: NOTI_PASS_LEVEL_NOTREVIVE (no revive),
    // NOTI_PASS_WAVE_WITH_TIME (every wave in time) and NOTI_PASS_NEWCAMPAIGN, each with the level.
    static void NotiUserPassLevel(int level);
    static void EnableShield();
    // Posts NOTI_PASS_XWAVE_WITH_SHIELD with the shield tally (which is kept).
    static void DisableShield();
    static void EnableOverload();
    static void DisableOverLoad();
    static void CollectPowerUp();
    // NOTI_GOLD_COLLECTED, for every coin picked up.
    static void PickGold();
    static void CollectionShipAchievements(int value);
    static void EvolveShip();
    // The spent amount (positive) as the argument of NOTI_SPEND_CRYSTAL / NOTI_SPEND_GOLD.
    static void SpendCrystal(float val);
    static void SpendGold(float val);
    static void UpgradeShip();
    // USE_BOOSTER_ACHIVEMENTS, for each booster applied at the start of a level.
    static void UseBoosterAchivements();
    static void TotalLevelShipAchivements(int sumLevelShips);
    static void KillMiniBoss();
    static void KillBoss();
    static void GetStarAchievements(float val);
    static void SetGetGoodRating(int level);
    static void PassXCampaingnAchievements(float level);
    static void PassWaveXEndlessAchievements(float level);
    static void UseRevive();
    // The flags and the shield tally start over (a campaign level is started).
    static void ResetDataPlay();

private:
    QuestDataCollection() = default;
};
