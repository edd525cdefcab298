#pragma once

#include <string>

// Registers every scene of the game with the engine's scene manager, for the program and for tests.
void RegisterGameScenes();
// The scene the program opens first.
std::string FirstSceneName();
