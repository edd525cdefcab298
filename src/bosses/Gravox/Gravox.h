#pragma once

#include "bosses/framework/Boss.h"

// The body of the Gravox boss: the boss body unchanged.
class Gravox : public Boss {};
