#pragma once

#include "bosses/Boss.h"

// The body of the Overlord boss: the boss body unchanged.
class Overlord : public Boss {};
