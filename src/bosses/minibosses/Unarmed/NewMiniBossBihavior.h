#pragma once

#include "bosses/minibosses/MinibossBehavior.h"

// A mini-boss without weapons: it swings, bobs and dies like the others. Its attacks only wait, and
// nothing starts its second stage; the shape is that of every two-stage fight.
class NewMiniBossBihavior : public MinibossBehavior {
public:
    void StartBehavior() override;
    void StartNewPhase() override;
    void BossDie() override;
    void TakeDamage(float damage) override;

    engine::Routine Phase1();
    engine::Routine Attack1(float coolDown, bool loop);
    engine::Routine Attack2(float coolDown, bool loop);
    void StopAll();
    engine::Routine DeadAnimation();
};
