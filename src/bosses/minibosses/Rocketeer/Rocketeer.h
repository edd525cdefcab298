#pragma once

#include "bosses/minibosses/MiniBoss.h"

// The body of the Rocketeer mini-boss: the mini-boss body unchanged.
class Rocketeer : public MiniBoss {};
