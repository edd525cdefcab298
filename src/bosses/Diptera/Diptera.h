#pragma once

#include "bosses/framework/Boss.h"

// The body of the Diptera boss: the boss body unchanged.
class Diptera : public Boss {};
