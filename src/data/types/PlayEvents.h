#pragma once

#include "data/content/WaveType.h"

#include <string_view>

// The facts of play that the quests and the analytics count, each posted once on the scene's bus
// where it happens (`EventDispatcher::Publish`). Who counts them subscribes when the level scene is
// set up; the ships, enemies, bosses and the match only tell.

// A shot-down enemy or mine, counted for the kill quests.
struct EnemyShotDown {};
// A killed enemy of a kind ("creep", "elite", "MiniBoss"), for the level's record.
struct EnemyDeath {
    std::string_view kind;
};
// The gold carrier is gone, killed or retreated.
struct HoarderGone {};
struct MiniBossKilled {};
struct BossKilled {};
// A coin picked up, worth `value` before any gold boost.
struct GoldPicked {
    bool endless = false;
    int value = 0;
};
// The ship's overload or shield starts or ends.
struct OverloadChanged {
    bool on = false;
};
struct ShieldChanged {
    bool on = false;
};
// The boosters the player took into the level, known as the ship is set up.
struct BoostersChosen {
    bool gun = false, shield = false, overload = false;
};
// One booster applied at the start of the level.
struct BoosterUsed {};

// A campaign level or a try-ship ride starts.
struct CampaignLevelStarted {
    int level = 1;
};
// A campaign wave is over, after `seconds`; `last` when no wave follows it.
struct CampaignWaveEnded {
    WaveType kind = WaveType::Formation;
    float seconds = 0;
    bool last = false;
};
// Every wave of a campaign level is passed; the victory follows.
struct LevelPassed {
    int level = 1;
};
// The ship is down with no revive in hand, in wave number `wave` (from 1); `bossPhase` (from 1) when
// that wave is a boss fight, 0 otherwise.
struct ShipDown {
    int wave = 1;
    int bossPhase = 0;
};

// An endless run starts; `firstWave` is the number it starts at, known once the run is set up.
struct EndlessRunStarted {};
struct EndlessFirstWave {
    int wave = 1;
};
// An endless wave is cleared (as its end begins), and the next one is loaded (after the pause).
struct EndlessWaveCleared {};
struct EndlessWaveLoaded {};
// An enemy dies in an endless run (shot down or blown up).
struct EndlessEnemyDied {};
