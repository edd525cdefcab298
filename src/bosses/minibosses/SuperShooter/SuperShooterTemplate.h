#pragma once

// Registers "Prefabs/Enemies/SuperShooter": the body, its hit box, the lock-on line gun and the bundle gun
// with their flash, and the warning line.
void RegisterSuperShooterTemplate();
