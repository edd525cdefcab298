#pragma once

#include "bosses/minibosses/MiniBoss.h"

// The body of the RazorBall mini-boss: the mini-boss body unchanged.
class RazorBall : public MiniBoss {};
