#pragma once

// The tutorials, in the order of their numbers; the tutorial lists of the save store the numbers.
enum class TutorialData {
    UpgradeShip = 0,
    UnlockShip = 1,
    SelectNewShip = 2,
    EvolveShip = 3,
    Gacha = 4,
    DailyQuest = 5,
    Achievement = 6,
    Endless = 7,
    PilotTraining = 8,
    Booster = 9,
    BackToCampaign = 10,
    MAX = 11,
};
