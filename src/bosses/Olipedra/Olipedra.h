#pragma once

#include "bosses/Boss.h"

// The body of the Olipedra boss: the boss body unchanged.
class Olipedra : public Boss {};
