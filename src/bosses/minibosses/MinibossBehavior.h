#pragma once

#include "bosses/framework/BossBehaviorBase.h"
#include "bosses/minibosses/MiniBossPhase.h"

#include <limits>

class DifficultScaling;
class MiniBossHitBox;

// The base of every mini-boss behaviour. Unlike a boss phase, a mini-boss phase ends when every one of
// its hit boxes has broken, each carrying an equal share of the phase's health; there is no HUD bar.
class MinibossBehavior : public BossBehaviorBase {
public:
    MinibossBehavior();

    int CurrentPhaseIndex() const { return currentPhaseIndex; }

    std::map<std::string, engine::Ref<MiniBossHitBox>, std::less<>> hitboxes;
    std::vector<MiniBossPhase> phases;
    MiniBossPhase* currentPhase = nullptr;
    int currentPhaseIndex = 0;

    void Start() override;

    void SpawnMiniBoss();
    virtual void SetMiniBossScaling(const DifficultScaling& difficultScaling, float myDifficult);
    virtual void StartBehavior();
    virtual void StartNewPhase();
    virtual void StartPhase();
    virtual void PhaseEnd();
    virtual void HitBoxBroken(engine::Transform* damagedPart, MiniBossHitBox* hitBox);
    virtual void BossDie();
    virtual void TakeDamage(float /*damage*/) {}
    virtual size_t MaxPhases() const { return std::numeric_limits<size_t>::max(); }

    // The body's health loses the damage of a part's last hit.
    void HealthDrop(float damage);
    engine::Routine EnableHitBox(float invulnerableDelay);
    void SetHitBoxInVulnerable(std::string_view hitBoxName, bool invulnerable);
    void ActiveInvulnerableHitBox(std::string_view hitBoxName);
    MiniBossHitBox* HitBox(std::string_view hitBoxName) const;
    // The health left of a hit box, as a share of its own maximum; 0 for a name the template lacks.
    float HitBoxHealthLeft(std::string_view hitBoxName) const;

    void CheckTemplate(std::string_view templateName) const;
};
