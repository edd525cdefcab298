#include "ships/Flare.h"
