#pragma once

#include "core/PooledShot.h"

// The base of every pooled projectile. The pool finds a bullet by its object's name.
class Bullet : public PooledShot {};
