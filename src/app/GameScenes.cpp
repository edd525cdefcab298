#include "app/GameScenes.h"

void RegisterGameScenes() {}
