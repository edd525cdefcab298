#pragma once

#include "bosses/framework/Boss.h"

// The body of the MegaSaw boss: the boss body unchanged.
class MegaSaw : public Boss {};
