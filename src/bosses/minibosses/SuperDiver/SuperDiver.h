#pragma once

#include "bosses/minibosses/MiniBoss.h"

// The body of the SuperDiver mini-boss: the mini-boss body unchanged.
class SuperDiver : public MiniBoss {};
