#pragma once

#include "bosses/Boss.h"

// The body of the Nox boss: the boss body unchanged.
class BossNox : public Boss {};
