/*
 * Runs a boss fight as a chain of phases driven by damage. SpawnBoss readies the hit boxes and the
 * bar, StartBehavior selects phase 0, and StartNewPhase, empty here, is the hook from which a boss
 * starts its routines and calls StartPhase. TakeDamage charges each hit to both the boss's health
 * and the current phase's share, then moves on to the next phase or to BossDie. currentPhase
 * points into the phases vector, so that vector must not be resized during a fight.
 */
#include "bosses/framework/MobBehavior.h"

#include "arena/HudFace.h"
#include "bosses/framework/BossHitBox.h"

#include "engine/loop/Routine.h"

namespace {
HudFace* Hud() {
    return HudFace::Current();
}
} // namespace

MobBehavior::MobBehavior() {
    bossExplodeDie1 = "BossExplode_Die1";
    bossExplodeDie2 = "BossExplode_Die2";
}

void MobBehavior::Start() {
    BossBehaviorBase::Start();
    hitboxes.clear();
    // Keyed by object name, which the names in MobPhase::hitBoxNames have to match; of two boxes
    // with one name the later replaces the earlier.
    for (BossHitBox* hitBox : ActiveParts<BossHitBox>())
        hitboxes[hitBox->name()] = hitBox;
}

void MobBehavior::OnEnable() {
    // A boss taken from the pool again starts without its last fight's damage.
    for (const MobPhase& phase : phases)
        phase.DisableAllDamagedPart();
}

void MobBehavior::SpawnBoss() {
    for (BossHitBox* hitBox : ActiveParts<BossHitBox>())
        hitBox->Init(this);
    ResetBossBar();
    dead = false;
}

void MobBehavior::ResetBossBar() const {
    if (HudFace* hud = Hud()) {
        hud->SetBossPhases(static_cast<int>(phases.size()));
        hud->ShowBossHealthBar(false, true);
    }
}

void MobBehavior::SetBossScaling(const DifficultScaling& /*difficultScaling*/, float /*myDifficult*/) {}

void MobBehavior::StartBehavior() {
    currentPhaseIndex = 0;
    dead = false;
    // at() throws on an empty phase list instead of leaving a bad pointer behind.
    currentPhase = &phases.at(0);
    StartNewPhase();
}

void MobBehavior::StartPhase() {
    StartRoutine(EnableHitBox(0));
    if (HudFace* hud = Hud())
        hud->ShowBossHealthBar(true, false);
}

engine::Routine MobBehavior::EnableHitBox(float invulnerableDelay) {
    // Taken before the wait, so the routine finishes on the phase it began with even if
    // currentPhase moves on meanwhile.
    MobPhase& phase = *currentPhase;
    const float maxHealth = baseEnemy->health.MaxHealth();
    for (const std::string& name : phase.hitBoxNames)
        if (BossHitBox* hitBox = HitBox(name))
            hitBox->Init(this);
    // A delay of 0, as StartPhase passes, keeps the phase's own; a positive one is written into
    // the phase and stays there.
    if (invulnerableDelay > 0)
        phase.invulnerableHitBoxDelay = invulnerableDelay;
    // The share is of the maximum health, not of what is left: 30 percent of 1000 gives the phase
    // 300.
    phase.SetPhaseHealth(maxHealth * phase.phaseHealthPercento / 100);
    co_await engine::WaitForSeconds(phase.invulnerableHitBoxDelay);
    for (const std::string& name : phase.hitBoxNames)
        SetHitBoxInVulnerable(name, false);
}

void MobBehavior::TakeDamage(float damage) {
    baseEnemy->health.TakeDamage(damage);
    MobPhase& phase = *currentPhase;
    phase.currentPhaseHealth -= damage;
    // A phase of no health shows an empty bar rather than 0 / 0.
    const float fill = phase.phaseHealth > 0 ? phase.currentPhaseHealth / phase.phaseHealth : 0;
    if (HudFace* hud = Hud())
        hud->SetBossHealth(currentPhaseIndex, fill);
    if (phase.currentPhaseHealth > 0)
        return;
    for (const std::string& name : phase.hitBoxNames)
        if (BossHitBox* hitBox = HitBox(name))
            hitBox->HitBoxExplode();
    // Raised before PhaseEnd, so an override of PhaseEnd sees the next index while currentPhase is
    // still the phase that ended.
    ++currentPhaseIndex;
    PhaseEnd();
    if (currentPhaseIndex < static_cast<int>(phases.size())) {
        currentPhase = &phases[static_cast<size_t>(currentPhaseIndex)];
        // Has to follow PhaseEnd: an override that stops all routines there would otherwise stop
        // the new phase's as well.
        StartNewPhase();
    } else {
        BossDie();
    }
}

// Shows all decorations of the current phase, whichever hit box broke.
void MobBehavior::HitBoxBroken(engine::Transform* /*damagedPart*/, BossHitBox* /*hitBox*/) {
    for (const DamagedPart& part : currentPhase->damagedParts)
        part.Show();
}

void MobBehavior::PhaseEnd() {
    baseEnemy->ExitAttackLoop();
    baseEnemy->ExitActionLoop();
    if (HudFace* hud = Hud())
        hud->HideBossHealthBar();
}

void MobBehavior::BossDie() {
    DieCommon();
    if (HudFace* hud = Hud())
        hud->HideBossHealthBar();
    dead = true;
}

void MobBehavior::ActiveInvulnerableHitBox(std::string_view hitBoxName) {
    if (BossHitBox* hitBox = HitBox(hitBoxName))
        hitBox->Init(this);
}

void MobBehavior::SetHitBoxInVulnerable(std::string_view hitBoxName, bool invulnerable) {
    if (BossHitBox* hitBox = HitBox(hitBoxName))
        hitBox->invulnerable = invulnerable;
}

BossHitBox* MobBehavior::HitBox(std::string_view hitBoxName) const {
    auto it = hitboxes.find(hitBoxName);
    return it == hitboxes.end() ? nullptr : it->second.get();
}

void MobBehavior::CheckTemplate(std::string_view templateName) const {
    CheckPhases<BossHitBox>(templateName, phases, MaxPhases());
}
