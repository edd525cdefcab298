#pragma once

#include "bosses/framework/Boss.h"

// The body of the Angel boss: the boss body unchanged.
class BossAngel : public Boss {};
