#pragma once

#include "arena/Bullet.h"

// The Coral's straight shot (its volleys and the egg's fragments). Off screen it goes back to the
// bullet store.
class CoralBullet : public Bullet {
public:
    void OnBecameInvisible() override;
};
