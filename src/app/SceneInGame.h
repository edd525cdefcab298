#pragma once

#include <optional>

// The level scene "SceneInGame": the match and wave controllers, the enemy, obstacle and carrier
// containers, two sets of background maps, the ship rig and the HUD, with the pool pre-filled by
// name so that nothing is built in play. Opened on its own it makes the registry and the play state
// and plays the play state's level.
void BuildSceneInGame();
// "SceneTestShip": the same scene with the try-ship controller in place of the campaign's, and the
// popup that ends it.
void BuildSceneTestShip();
// "SceneEndless": the same scene around the endless mode's controller, with the backdrop's flash for
// the map changes.
void BuildSceneEndless();
// The level a scene opened from the command line plays (--level), instead of the play state's.
void SetSceneInGameLevel(std::optional<int> level);
