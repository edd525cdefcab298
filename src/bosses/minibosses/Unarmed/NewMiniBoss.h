#pragma once

#include "bosses/minibosses/MiniBoss.h"

// The body of the unarmed mini-boss: the mini-boss body unchanged.
class NewMiniBoss : public MiniBoss {};
