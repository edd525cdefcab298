#pragma once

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
};
