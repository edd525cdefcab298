#pragma once

#include "bosses/minibosses/MiniBoss.h"

// The body of the Yellow mini-boss: the mini-boss body unchanged.
class MiniBossYellow : public MiniBoss {};
