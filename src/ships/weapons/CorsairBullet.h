#pragma once

#include "arena/Bullet.h"

// A Corsair main-gun bullet: the plain bullet.
class CorsairBullet : public Bullet {};
