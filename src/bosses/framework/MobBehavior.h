#pragma once

#include "bosses/framework/BossBehaviorBase.h"
#include "bosses/framework/MobPhase.h"

#include <limits>

class BossHitBox;
class DifficultScaling;

// The base of every boss behaviour: an ordered list of phases, each with a share of the boss's health
// and the hit boxes that take damage in it; when the share is used up the phase's hit boxes break and
// the next phase starts, and after the last the boss dies. The HUD's boss bar shows one fill per
// phase.
class MobBehavior : public BossBehaviorBase {
public:
    MobBehavior();

    int CurrentPhaseIndex() const { return currentPhaseIndex; }

    std::map<std::string, engine::Ref<BossHitBox>, std::less<>> hitboxes;
    std::vector<MobPhase> phases;
    MobPhase* currentPhase = nullptr;
    int currentPhaseIndex = 0;

    void Start() override;
    void OnEnable() override;

    virtual void SpawnBoss();
    virtual void SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult);
    virtual void StartBehavior();
    virtual void StartNewPhase() {}
    virtual void StartPhase();
    virtual void PhaseEnd();
    virtual void HitBoxBroken(engine::Transform* damagedPart, BossHitBox* hitBox);
    virtual void BossDie();
    virtual void TakeDamage(float damage);
    // How many phases the behaviour has routines for; the template check refuses more.
    virtual size_t MaxPhases() const { return std::numeric_limits<size_t>::max(); }

    // The HUD's boss bar laid out for this boss's phases, every cell full, and left hidden.
    void ResetBossBar() const;
    engine::Routine EnableHitBox(float invulnerableDelay);
    void ActiveInvulnerableHitBox(std::string_view hitBoxName);
    void SetHitBoxInVulnerable(std::string_view hitBoxName, bool invulnerable);
    BossHitBox* HitBox(std::string_view hitBoxName) const;

    // Throws a content error when the template cannot be fought (see CheckPhases).
    void CheckTemplate(std::string_view templateName) const;
};
