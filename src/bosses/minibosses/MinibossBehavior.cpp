/*
 * Leads a mini-boss through its phases. Entering a phase splits part of the body's health over the
 * hit boxes it names and makes them vulnerable after a delay. Each broken one reports to
 * HitBoxBroken, which goes on to the next phase when the current one is used up, or to BossDie
 * after the last. Hit boxes are found by name in a map filled by Start, so a phase entered earlier
 * would find none.
 */
#include "bosses/minibosses/MinibossBehavior.h"

#include "bosses/minibosses/MiniBossHitBox.h"
#include "enemies/BaseEnemy.h"

#include "engine/object/Transform.h"

MinibossBehavior::MinibossBehavior() {
    bossExplodeDie1 = "MiniBoss_Die1";
    bossExplodeDie2 = "MiniBoss_Die2";
}

void MinibossBehavior::Start() {
    BossBehaviorBase::Start();
    hitboxes.clear();
    // The name is the key, so of two active parts with the same name only the later one can be
    // reached.
    for (MiniBossHitBox* hitBox : ActiveParts<MiniBossHitBox>())
        hitboxes[hitBox->name()] = hitBox;
}

void MinibossBehavior::SpawnMiniBoss() {
    // Goes through the parts themselves, not the map, which is still empty if the spawn comes
    // before Start.
    for (MiniBossHitBox* hitBox : ActiveParts<MiniBossHitBox>())
        hitBox->EnableHitBox();
    dead = false;
}

void MinibossBehavior::SetMiniBossScaling(const DifficultScaling& /*difficultScaling*/,
                                          float /*myDifficult*/) {}

void MinibossBehavior::StartBehavior() {
    currentPhaseIndex = 0;
    // at() throws on an empty list, so a mini-boss needs at least one phase.
    currentPhase = &phases.at(0);
    StartNewPhase();
    dead = false;
}

void MinibossBehavior::StartNewPhase() {
    currentPhase->StartPhase();
    StartRoutine(EnableHitBox(0));
}

void MinibossBehavior::StartPhase() {
    // The qualified call skips overrides, so a derived StartNewPhase can use these steps without
    // calling itself.
    MinibossBehavior::StartNewPhase();
}

engine::Routine MinibossBehavior::EnableHitBox(float invulnerableDelay) {
    // Held across the wait, so the hit boxes opened afterwards are those armed here, even if
    // currentPhase has moved on.
    MiniBossPhase& phase = *currentPhase;
    // With 2000 health, a phase of 50 percent and two names, each hit box gets 500. The divisor
    // counts names, so one without a hit box still uses up its share.
    const float share = baseEnemy->health.MaxHealth() * phase.phaseHealthPercento / 100 /
                        static_cast<float>(phase.hitBoxNames.size());
    for (const std::string& name : phase.hitBoxNames)
        if (MiniBossHitBox* hitBox = HitBox(name))
            hitBox->Init(this, share);
    // A positive argument replaces the phase's own delay and stays stored there; 0 keeps what the
    // phase has.
    if (invulnerableDelay > 0)
        phase.invulnerableHitBoxDelay = invulnerableDelay;
    co_await engine::WaitForSeconds(phase.invulnerableHitBoxDelay);
    for (const std::string& name : phase.hitBoxNames)
        SetHitBoxInVulnerable(name, false);
}

void MinibossBehavior::HitBoxBroken(engine::Transform* damagedPart, MiniBossHitBox* hitBox) {
    if (damagedPart)
        for (const DamagedPart& part : currentPhase->damagedParts)
            if (part.damagedParent.get() == damagedPart) {
                part.Show();
                PlayEffect(bossExplodeObject, damagedPart->position());
                break;
            }
    if (!currentPhase->HitBoxBroken(hitBox))
        return;
    ++currentPhaseIndex;
    // Runs while currentPhase is still the phase that ended, though the index already points past
    // it.
    PhaseEnd();
    if (currentPhaseIndex < static_cast<int>(phases.size())) {
        currentPhase = &phases[static_cast<size_t>(currentPhaseIndex)];
        StartNewPhase();
    } else {
        BossDie();
    }
}

void MinibossBehavior::PhaseEnd() {
    baseEnemy->ExitAttackLoop();
    baseEnemy->ExitActionLoop();
}

void MinibossBehavior::BossDie() {
    DieCommon();
    dead = true;
}

void MinibossBehavior::HealthDrop(float damage) {
    baseEnemy->health.TakeDamage(damage);
}

void MinibossBehavior::SetHitBoxInVulnerable(std::string_view hitBoxName, bool invulnerable) {
    if (MiniBossHitBox* hitBox = HitBox(hitBoxName))
        hitBox->invulnerable = invulnerable;
}

void MinibossBehavior::ActiveInvulnerableHitBox(std::string_view hitBoxName) {
    if (MiniBossHitBox* hitBox = HitBox(hitBoxName))
        hitBox->Init(this, 0);
}

MiniBossHitBox* MinibossBehavior::HitBox(std::string_view hitBoxName) const {
    auto it = hitboxes.find(hitBoxName);
    return it == hitboxes.end() ? nullptr : it->second.get();
}

float MinibossBehavior::HitBoxHealthLeft(std::string_view hitBoxName) const {
    const MiniBossHitBox* hitBox = HitBox(hitBoxName);
    // A missing hit box, or one armed with zero health, reads as 0, just like a broken one.
    return hitBox && hitBox->maxHealth > 0 ? hitBox->health.CurrentHealth() / hitBox->maxHealth : 0;
}

void MinibossBehavior::CheckTemplate(std::string_view templateName) const {
    CheckPhases<MiniBossHitBox>(templateName, phases, MaxPhases());
}
