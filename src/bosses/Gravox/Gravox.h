#pragma once

#include "bosses/Boss.h"

// The body of the Gravox boss: the boss body unchanged.
class Gravox : public Boss {};
