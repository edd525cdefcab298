#pragma once

#include "bosses/framework/BossFightBehavior.h"

#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

#include <vector>

class NoxLaser;
class NoxMeteor;
namespace engine {
class ParticleSystem;
} // namespace engine

// The boss in two rings of meteors turning opposite ways. The meteors shield it and come back after
// they are shot down; from the second phase its laser picks the meteor nearest the ship, which
// charges and bursts into a spray; in the first and last phases it also fires a growing band at the
// ship. It neither swings nor bobs, and its death has timings of its own.
class NoxBehavior : public BossFightBehavior {
public:
    engine::AnimationClip stunAnim;
    engine::Ref<engine::ParticleSystem> spiral;
    engine::Ref<engine::ParticleSystem> introSpiral;
    engine::Ref<engine::ParticleSystem> stunEffect;
    engine::Ref<engine::ParticleSystem> attack3Charge;
    engine::Ref<engine::Transform> cwRing;
    engine::Ref<engine::Transform> ccwRing;
    // Degrees per second until the boss starts, then degrees per physics step.
    float cwRingRotateSpeed = -15;
    float ccwRingRotateSpeed = 25;
    float currcwRingRotateSpeed = 0;
    float currccwRingRotateSpeed = 0;
    // The counter-clockwise ring's meteors first, then the clockwise ring's.
    std::vector<engine::Ref<NoxMeteor>> meteorRing;
    engine::Ref<NoxLaser> noxLaser;

    void Start() override;
    void FixedUpdate() override;
    void SpawnBoss() override;
    void StartPhase() override;
    void PhaseEnd() override;
    void BossDie() override;
    size_t MaxPhases() const override { return 3; }

    engine::Routine BossIntro();
    engine::Routine Phase1Action();
    engine::Routine Phase2Action();
    engine::Routine Phase3Action();
    engine::Routine Stunned(int stunAnimIndex);
    engine::Routine Attack2(float coolDown);
    engine::Routine Attack3(float coolDown);
    engine::Routine DeadAnimation() override;
    void SetMeteorRespawnCoolDown(float respawnCoolDown);

    // The laser's pick: of the meteors it may target, the nearest to `ship`; on equal distances the
    // earlier in the list. Null when none qualifies.
    static NoxMeteor* NearestExplodeable(const std::vector<engine::Ref<NoxMeteor>>& meteors,
                                         engine::Vector3 ship);

    // The ring speeds of the later phases, as multiples of the base speeds.
    static constexpr float kPhase2RingSpeed = 1.5f;
    static constexpr float kPhase3RingSpeed = 2.25f;

protected:
    engine::Routine PhaseAction(int phaseIndex) override;

private:
    void SetRingSpeeds(float factor);
    void BringIn(engine::Transform* ring) const;
};
