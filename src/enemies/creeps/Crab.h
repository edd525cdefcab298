#pragma once

#include "enemies/creeps/FormationCreep.h"

// A formation creep; its own kind so that templates and the endless mode can name it.
class Crab : public FormationCreep {};
