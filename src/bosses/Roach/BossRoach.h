#pragma once

#include "bosses/framework/Boss.h"

// The body of the Roach boss: the boss body unchanged.
class BossRoach : public Boss {};
