#pragma once

#include "bosses/framework/Boss.h"

// The body of the Nox boss: the boss body unchanged.
class BossNox : public Boss {};
