#pragma once

#include "bosses/minibosses/MiniBoss.h"

// The body of the SuperTank mini-boss. Its shield, while up, lets bullets burst on the body without
// harm and makes touching it harmless; nothing in the fight raises it yet, so the switch waits for the
// tank's animations to use it.
class SuperTank : public MiniBoss {
public:
    bool useShield = false;

    void UseShield() { useShield = true; }
    void EndUseShield() { useShield = false; }

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
