#pragma once

#include "core/ItemName.h"
#include "data/types/ItemType.h"

#include <optional>

// The facts of the player's own doings that the quests and the analytics count: what is spent, the
// ships' upgrades, and what the end screens of a level report. Each is posted once on the scene's bus
// where it happens (`EventDispatcher::Publish`); the play state and the screens only tell, the
// collectors subscribe.

// Gold or crystals paid (a positive amount), whatever they paid for.
struct CurrencySpent {
    bool crystals = false;
    float amount = 0;
};
// A booster bought in the level confirmation, for its price in gold.
struct BoosterBought {
    int price = 0;
};
// Boxes opened for `crystals` (0 when free or for an advert); then each reward drawn from them.
struct BoxesOpened {
    int crystals = 0, boxes = 1;
    bool free = false, byAdvert = false;
};
struct BoxRewardDrawn {
    ITEM_TYPE rarity = ITEM_TYPE::COMMON;
    ITEM_NAME item = ITEM_NAME::GOLD_SMALL_AMOUNT;
    int amount = 0;
};
// What the upgrade screen did to a ship: a level raised for `goldCost` (0 when free), or an evolve or an
// unlock paid with `pieces`.
struct ShipImproved {
    enum class Kind { Upgrade, Evolve, Unlock } kind = Kind::Upgrade;
    int goldCost = 0, pieces = 0;
};
// The hangar's total after an upgrade (the levels of all ships) or an unlock (the ships owned).
struct HangarTotal {
    enum class Kind { Levels, Ships } kind = Kind::Levels;
    int value = 0;
};

// A campaign level is chosen to be played: the level's own tallies start over.
struct CampaignLevelChosen {};
// The player takes a revive (paid, free or for an advert); then, for the level's record, how it was had.
struct ReviveUsed {};
struct ReviveTaken {
    bool byAdvert = false, free = false;
    int price = 0;
};
// The level is left from the pause menu, in an endless run at wave `wave`.
struct LevelQuit {
    bool endless = false;
    int wave = 1;
};
// The defeat popup of a campaign level is shown.
struct CampaignLost {};
// The victory popup of campaign level `level` is shown; then the level is rated with its `stars`.
struct LevelWon {
    int level = 1;
};
struct LevelRated {
    int level = 1, stars = 0;
};
// The victory's rewards are granted: the stars of the level and of the whole campaign, and the gold
// dropped in play, the gold and the crystals given.
struct CampaignWon {
    int stars = 0, totalStars = 0;
    int goldDrop = 0, gold = 0, gem = 0;
};
// Gold or crystals given by an end screen (campaign or endless), the victory's bonus or a box.
struct CurrencyEarned {
    enum class From { Campaign, Endless, Bonus, Box } from = From::Campaign;
    bool crystals = false;
    int amount = 0;
};
// The endless game-over popup is shown at wave `wave`, with the gold collected in the run when a match
// is there to say; later the reward for the `passed` waves is counted.
struct EndlessRunEnded {
    int wave = 1;
    std::optional<int> gold;
};
struct EndlessWavesRewarded {
    int passed = 0;
};
