#pragma once

// Registers "Prefabs/Enemies/SuperTank": the tank with its lock-on main gun, its laser on a turning
// pivot and its blast warning line.
void RegisterSuperTankTemplate();
