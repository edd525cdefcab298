#pragma once

#include "bosses/minibosses/MiniBoss.h"

// The body of the Coral mini-boss: the mini-boss body unchanged.
class Coral : public MiniBoss {};
