#pragma once

#include "arena/Bullet.h"

// The player's ordinary bullet: the base behaviour unchanged.
class ShipBullet : public Bullet {};
