#pragma once

#include "bosses/framework/Boss.h"

// The body of the Olipedra boss: the boss body unchanged.
class Olipedra : public Boss {};
