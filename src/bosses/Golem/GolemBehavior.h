#pragma once

#include "bosses/Golem/GolemAttacker.h"
#include "bosses/framework/BossFightBehavior.h"

#include "engine/object/Ref.h"

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class GroupShooter;

// The rock boss whose blows are timed by its animations: its phase routines only choose which attack
// animation plays and wait; the clip raises an event at the blow (through the relay on its model) and
// the event fires the attack: meteors from one hand, a clap that rains rocks from the two upper
// groups, or a roar of three shock-wave volleys. Its later phases strengthen eight of its shots.
class GolemBehavior : public BossFightBehavior, public GolemAttacker {
public:
    std::vector<engine::Ref<engine::BaseShot>> leftHandShots;
    std::vector<engine::Ref<engine::BaseShot>> rightHandShots;
    // Every group shooter below the body by object name, gathered when the fight is set up.
    std::map<std::string, engine::Ref<GroupShooter>, std::less<>> groupShooters;
    float timeAttack4 = 2;
    float attack4CoolDown = 5;
    // The hand guns' settings the scaling row sets, staged here by the blend and then handed to the
    // guns, and the meteor speed range of the upper groups' shots.
    float scaledRockAccel = 0;
    int scaledRockCount = 0;
    float scaledMeteorSpeedMin = 0, scaledMeteorSpeedMax = 0;

    void Start() override;
    void SpawnBoss() override;
    void SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) override;
    void StartBehavior() override;
    void PhaseEnd() override;
    size_t MaxPhases() const override { return 3; }

    void DoActionAttacker(GOLEM_ATTACK_TYPE attackType) override;

    void SetDataPhase2();
    void SetDataPhase3();
    engine::Routine DoIntroAndStartPhase1();
    engine::Routine StartPhase1();
    engine::Routine StartPhase2();
    engine::Routine StartPhase3();
    engine::Routine Stunned();
    engine::Routine ShootHandMeteor(std::vector<engine::Ref<engine::BaseShot>> shots);
    engine::Routine AttackClap();
    engine::Routine AttackWave();
    engine::Routine DeadAnimation() override;

    // Phase 1's pick of a hand from the draw n (1 or 2) and how often each hand attacked in a row,
    // counting the pick in: never one hand three times running.
    static bool PickLeftHand(int& leftInRow, int& rightInRow, int n);
    GroupShooter* Group(std::string_view name) const;

protected:
    engine::Routine PhaseAction(int phaseIndex) override;

private:
    // Attack animation `index`, then a wait of `seconds`.
    engine::Routine Attack(int index, float seconds);
    // One more bullet and half a unit a second more on each of the named shots.
    void Raise(std::initializer_list<const char*> shotNames);
};
