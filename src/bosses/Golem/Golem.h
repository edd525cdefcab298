#pragma once

#include "bosses/Boss.h"

// The body of the Golem boss: the boss body unchanged.
class Golem : public Boss {};
