#pragma once

#include "bosses/Boss.h"

// The body of the Roach boss: the boss body unchanged.
class BossRoach : public Boss {};
