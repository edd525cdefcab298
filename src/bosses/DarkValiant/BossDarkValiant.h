#pragma once

#include "bosses/framework/Boss.h"

// The body of the Dark Valiant boss: the boss body unchanged.
class BossDarkValiant : public Boss {};
