#pragma once

#include "bosses/framework/Boss.h"

// The body of the Cyclops boss: the boss body unchanged.
class Cyclops : public Boss {};
