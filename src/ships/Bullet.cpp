#include "ships/Bullet.h"
