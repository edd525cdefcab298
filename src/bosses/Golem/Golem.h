#pragma once

#include "bosses/framework/Boss.h"

// The body of the Golem boss: the boss body unchanged.
class Golem : public Boss {};
