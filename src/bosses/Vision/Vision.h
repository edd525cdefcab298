#pragma once

#include "bosses/framework/Boss.h"

// The body of the Vision boss: the boss body unchanged.
class Vision : public Boss {};
