/*
 * Adds the elites' share to BaseEnemy's lifecycle, calling the base first each time: a random
 * model shift at Awake, the model put back on disable, bobbing once the body comes on screen, and
 * a death report under "elite".
 */
#include "enemies/elites/Elite.h"

#include "arena/MatchFace.h"
#include "core/InGameSound.h"

#include "engine/object/Transform.h"

void Elite::Awake() {
    BaseEnemy::Awake();
    ShiftModelAtRandom();
}

void Elite::Start() {
    BaseEnemy::Start();
    explodeEffectName = "EliteEnemiesExplode";
}

void Elite::OnDisable() {
    BaseEnemy::OnDisable();
    RestModel();
}

void Elite::OnBecameVisible() {
    BaseEnemy::OnBecameVisible();
    Bob(true, true);
}

void Elite::Die(bool killed) {
    BaseEnemy::Die(killed);
    ReportDeath(killed, "elite");
}

void Elite::ReassignMobBevior(const MobBehaviorDifficult& mobDifficult,
                              const DifficultScaling& difficultScaling, float /*bulletSpeedMod*/) {
    BaseEnemy::ReassignMobBevior(mobDifficult, difficultScaling, 1);
}

InGameSound* Elite::Sound() {
    return InGameSound::Instance();
}

float Elite::AngleToShip() const {
    MatchFace* match = MatchFace::Current();
    engine::Transform* ship = match ? match->ShipTransform() : nullptr;
    if (!ship)
        return 0;
    const engine::Vector2 v = engine::Vector2(ship->position()) - engine::Vector2(mytransform->position());
    // Unsigned, so the side is lost: a ship 45 degrees off to the left or to the right gives 45,
    // and one level with the elite gives 90.
    return engine::Vector2::Angle({0, -1}, v);
}
