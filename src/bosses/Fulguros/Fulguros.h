#pragma once

#include "bosses/framework/Boss.h"

// The body of the Fulguros boss: the boss body unchanged.
class Fulguros : public Boss {};
