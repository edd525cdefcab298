#pragma once

#include "bosses/Boss.h"

// The body of the Diptera boss: the boss body unchanged.
class Diptera : public Boss {};
