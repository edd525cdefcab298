#pragma once

#include "core/PooledShot.h"

// The flare projectile of the special weapons, pooled apart from the bullets by its object's name.
class Flare : public PooledShot {};
