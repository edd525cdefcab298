#pragma once

#include "bosses/minibosses/MinibossBehavior.h"
#include "core/AnimationEventWait.h"

#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

// The Coral: it loops along the flight path while three attacks take turns, never two at once: a spray
// of growing, slowing bubbles, two volleys of four aimed shots, and from 60 % on an egg that bursts
// into a ring of eight.
class CoralBehavior : public MinibossBehavior {
public:
    std::vector<engine::Ref<engine::Transform>> pointShooting;
    engine::Ref<engine::Transform> bubblePoint;
    std::vector<engine::Ref<engine::ParticleSystem>> fx_shooting;
    engine::Ref<engine::GameObject> fx_bubble;
    bool isAttackBubble = false;
    bool isAttackAimed = false;
    bool isAttackEgg = false;
    engine::RoutineHandle corBubbleAttack;
    engine::RoutineHandle corAimedAttack;
    // The egg leaves on the throw clip's event, or when the clip has had its time.
    AnimationEventWait eggThrow{"Action1"};

    static constexpr int kBubbles = 15;
    static constexpr float kBubbleLife = 4;

    void Start() override;
    void OnEnable() override;
    void StartBehavior() override;
    void StartNewPhase() override;
    void BossDie() override;
    void TakeDamage(float damage) override;

    void ShootEgg();
    engine::Routine StartBubbleShooting(float coolDown);
    engine::Routine StartAimedShooting(float coolDown);
    engine::Routine StartEggShooting(float coolDown);
    engine::Routine Phase1();
    engine::Routine Phase2();
    engine::Routine CheckChangePhase();

private:
    // The turn-taking every attack follows: wait until neither other attack runs, run, rest.
    engine::Routine TakeTurns(bool& flag, const bool& otherA, const bool& otherB,
                              engine::Routine (CoralBehavior::*attack)(), float coolDown);
    engine::Routine BubbleSpray();
    engine::Routine AimedVolleys();
    engine::Routine EggThrow();
    engine::Vector2 TowardsShip(engine::Vector3 from) const;
};
