#pragma once

#include "bosses/MiniBoss.h"

// The body of the Coral mini-boss: the mini-boss body unchanged.
class Coral : public MiniBoss {};
