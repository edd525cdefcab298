#pragma once

#include "engine/testing/TestHost.h"

#include "support/ScreenshotImage.h"

#include <memory>
#include <string>
#include <vector>

class BaseEnemy;
class BossBehaviorBase;
class MobBehavior;
class MinibossBehavior;
class ScriptedPilot;

namespace testsupport {

// The plain boss of the tests: a template boss ("Prefabs/Enemies/TemplateBoss", a row of that name in
// the enemy table) of three phases with stuns between them, purple so a screenshot can find it.
inline constexpr const char* kTemplateBoss = "TemplateBoss";
// Call once the game's data is loaded (OpenLevel and BossFight do).
void RegisterTemplateBoss();

// A boss or mini-boss fight played headless: a level whose one wave is the given boss, opened in the
// real level scene with the scripted pilot flying (and, unless told otherwise, a ship that cannot die),
// and a test-only damage cheat on the vulnerable hit boxes of the running phase.
class BossFight {
public:
    BossFight(engine::testing::TestHost& host, std::string enemyName, bool keepShipAlive = true);

    // Opens the level: its one wave has started and the boss is about to fly in.
    void Open();
    // Opens the level and steps until the boss has reached its place and started its fight.
    bool Start(double maxSeconds = 30);

    BaseEnemy* body() const;
    BossBehaviorBase* behavior() const;
    MobBehavior* boss() const;
    MinibossBehavior* miniBoss() const;
    int phaseIndex() const;
    bool dead() const;

    // The ship stops or starts shooting, so a fight can be watched for a while without the ship's guns
    // ending it.
    void HoldFire(bool hold);
    // The cheat: `damage` on every hit box of the running phase that takes damage now, as a bullet
    // would give it. Returns how many took it.
    int HitCurrentPhase(float damage);
    // Steps until the fight is in that phase, hitting the running one until it ends.
    bool ReachPhase(int phase, float damage = 500, double maxSeconds = 60);
    // Hits the running phase every `interval` seconds until the boss is dead; the phases seen, in order.
    std::vector<int> FightToDeath(float damage, double interval = 0.25, double maxSeconds = 120);
    // A screenshot of the fight (copied to $STARLANE_SCREENSHOT_DIR when set); null when none was taken.
    std::unique_ptr<ScreenshotImage> Screenshot(const std::string& file);
    // A screenshot of the fight, and how many pixels near `colour`
    // lie within `radius` world units of the body.
    int ColourAtBody(const std::string& file, int r, int g, int b, float radius = 1.2f);
    // After the death: steps until the victory shows and the scene has gone home (which saves).
    // The gold collected in the level, or -1 when no victory came.
    int WinLevel(double maxSeconds = 40);

    engine::testing::TestHost& host;
    std::string enemyName;
    ScriptedPilot* pilot = nullptr;
    int goldBefore = 0;

private:
    void BuildLevel() const;
    bool keepShipAlive_;
};

// The death to the won level: the body stays in play while its death plays, its gold is picked up,
// and the save holds the gold and the first-clear reward.
void ExpectWonAndPaid(BossFight& fight);

// The ship's own guns reach the hit boxes of every phase: none hides behind a box of a later phase,
// which would block its shots until that phase's turn. Each phase is reached with the cheat and left
// to the ship for `opening` seconds (the first phase) or `stun` seconds (the others), past whatever
// opens the phase and its boxes' invulnerable time; then the ship's shots must hurt it within 8 s.
void ExpectShipsGunsReachEveryPhase(BossFight& fight, double opening, double stun);

} // namespace testsupport
