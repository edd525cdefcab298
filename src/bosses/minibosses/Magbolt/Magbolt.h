#pragma once

#include "bosses/minibosses/MiniBoss.h"

// The body of the Magbolt mini-boss: the mini-boss body unchanged.
class Magbolt : public MiniBoss {};
