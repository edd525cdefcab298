#pragma once

#include "bosses/Boss.h"

// The body of the Fulguros boss: the boss body unchanged.
class Fulguros : public Boss {};
