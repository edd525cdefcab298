#pragma once

// Registers "Prefabs/Enemies/Rocketeer" with its twin guns, launchers and attack clips, its rocket
// "RocketeerMissile" and homing missile "RocketeerHomingMissle" under "Prefabs/Bullets/", and their
// burst.
void RegisterRocketeerTemplate();
