#pragma once

#include "bosses/framework/Boss.h"

// The body of the Overlord boss: the boss body unchanged.
class Overlord : public Boss {};
