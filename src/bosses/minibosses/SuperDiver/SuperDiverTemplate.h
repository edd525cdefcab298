#pragma once

// Registers "Prefabs/Enemies/SuperDiver" (the body, its hit box, the main gun with its flash, the
// dive charge and the warning line) and its missile "Prefabs/Bullets/HomingMissile".
void RegisterSuperDiverTemplate();
