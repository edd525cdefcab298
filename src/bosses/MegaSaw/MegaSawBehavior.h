#pragma once

#include "bosses/framework/PhaseClipsBossBehavior.h"

#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

#include <array>
#include <vector>

namespace engine {
class BaseShot;
class ParticleSystem;
} // namespace engine

// The saw boss: it swings along the top of the screen and fights with two spread guns, energy blasts
// that drift down and burst into spirals, saws aimed at the ship that bounce off the screen's edges,
// and homing missiles launched downward. Each phase opens with its own start clip and idles in its
// own way.
class MegaSawBehavior : public PhaseClipsBossBehavior {
public:
    std::vector<engine::Transform*> rocketShootPoints;
    std::vector<engine::Transform*> energyBlastShootPoints;
    engine::Transform* sawShootPoint = nullptr;
    std::array<engine::Ref<engine::BaseShot>, 2> randomShots;
    float sawSpeed = 3.5f;
    std::array<engine::Ref<engine::ParticleSystem>, 2> attack2ChargeEffects;
    std::vector<engine::Ref<engine::ParticleSystem>> attack3ChargeEffects;
    float sawCoolDownP2 = 4;
    float sawCoolDownP3 = 3;
    float ebCoolDownP1 = 3;
    float ebCoolDownP3 = 2;

    MegaSawBehavior() : PhaseClipsBossBehavior(true) {}

    void SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) override;
    void StartBehavior() override;
    void PhaseEnd() override;
    size_t MaxPhases() const override { return 3; }

    engine::Routine Phase1Action();
    engine::Routine Phase2Action();
    engine::Routine Phase3Action();
    engine::Routine Attack1(float coolDown);
    engine::Routine Attack2(float coolDown);
    engine::Routine Attack3(float coolDown, int rocketCount);
    engine::Routine Attack4(float coolDown);
    engine::Routine DeadAnimation() override;

    // Which spread guns a volley of the cycle fires: gun 0, gun 1, then both, then again.
    static std::array<bool, 2> VolleyGuns(int volley);

protected:
    engine::Routine PhaseAction(int phaseIndex) override;

private:
    bool AnyGunShooting() const;
};
