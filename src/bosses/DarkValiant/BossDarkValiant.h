#pragma once

#include "bosses/Boss.h"

// The body of the Dark Valiant boss: the boss body unchanged.
class BossDarkValiant : public Boss {};
