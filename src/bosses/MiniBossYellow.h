#pragma once

#include "bosses/MiniBoss.h"

// The body of the Yellow mini-boss: the mini-boss body unchanged.
class MiniBossYellow : public MiniBoss {};
