#pragma once

#include "bosses/minibosses/MinibossBehavior.h"
#include "core/AnimationEventWait.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

#include <vector>

// The Rocketeer: it swings and bobs while three weapons take turns, never two at once: twin guns,
// salvos of four rockets that arc onto warned spots around the ship, and (from half of its hit box
// on, picked by a chooser) salvos of six homing missiles whose turn rate relaxes to nothing.
class RocketeerBehavior : public MinibossBehavior {
public:
    // The launchers: rockets and missiles leave from one along its up axis.
    std::vector<engine::Ref<engine::Transform>> missileSpawnPoints;
    bool inPhase1 = false;
    bool attack1Ready = true;
    bool attack2Ready = true;
    bool attack3Ready = true;
    bool attack2Shooting = false;
    bool attack1Shooting = false;
    bool attack3Shooting = false;
    int defaultHomingShotCount = 6;
    int homingShotCount = 0;
    int aoeShotCount = 0;
    // The impact points of the running rocket salvo.
    std::vector<engine::Vector3> attack2AoePositions;
    bool inAction = false;
    float twinGunCooldown = 0.5f;
    float explosiveRocketCooldown = 4;
    float homingmissileNormalRotateSpeed = 100;

    // A rocket salvo ends at its clip's event, its fourth rocket or the time-out, whichever is first;
    // a homing salvo at its last missile or the time-out.
    AnimationEventWait salvoEnd{"Attack2Finish"};
    AnimationEventWait homingEnd{"ShootHomingMissile"};

    static constexpr int kRocketsPerSalvo = 4;
    static constexpr float kStageSwitch = 0.5f;
    static constexpr float kImpactSpacing = 3;
    static constexpr float kEdgeMargin = 1;

    void Start() override;
    void SetMiniBossScaling(const DifficultScaling& difficultScaling, float myDifficult) override;
    void StartBehavior() override;
    void StartNewPhase() override;
    void BossDie() override;
    void TakeDamage(float damage) override;
    size_t MaxPhases() const override { return 1; }

    void ShootAoeMissile(int launcherIndex);
    void Attack2Finish();
    void ShootHomingMissile(int launcherIndex);
    void StopAll();

    engine::Routine Attack1(float coolDown, bool loop);
    engine::Routine Attack2(float coolDown, bool loop);
    engine::Routine Attack3(float coolDown, bool loop);
    engine::Routine Phase1();
    engine::Routine ToPhase2();
    engine::Routine Phase2();
    engine::Routine DeadAnimation();

    // A rocket's impact point around the ship: 1 to 2.9 units off in a whole ten degrees, at least
    // 1 from the screen edges, and at least 3 from the points already taken while 100 tries allow.
    static engine::Vector3 ImpactPoint(engine::Vector3 ship, const std::vector<engine::Vector3>& taken);

private:
    enum class Weapon { TwinGuns, Rockets, Homing };
    // The cycle every weapon follows: it holds the weapon (its ready flag down) from the start, waits
    // until neither other weapon fires, fires, waits until done, cools down and is ready again; a
    // looping one goes round again while the fight is in action.
    engine::Routine WeaponCycle(Weapon weapon, float coolDown, bool loop);
    bool GateOpen(Weapon weapon) const;
    bool& Ready(Weapon weapon);
    engine::Routine Fire(Weapon weapon);
    engine::Routine FireTwinGuns();
    engine::Routine FireRockets();
    engine::Routine FireHoming();
    engine::Transform* Launcher(int index) const;
    engine::Transform* Ship() const;
};
