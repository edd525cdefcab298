#pragma once

#include "bosses/minibosses/MiniBoss.h"

// The body of the SuperShooter mini-boss. Only its hit boxes take bullets and touch the ship: its own
// contacts do nothing.
class SuperShooter : public MiniBoss {
public:
    void OnTriggerEnter2D(engine::Collider2D* /*other*/) override {}
};
