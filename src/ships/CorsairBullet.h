#pragma once

#include "ships/Bullet.h"

// A Corsair main-gun bullet: the plain bullet.
class CorsairBullet : public Bullet {};
