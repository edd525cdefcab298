#pragma once

// Registers "Prefabs/Enemies/MegaSaw" (the body, its spread guns, launch points with their charge
// effects, hit boxes and three phases) and its projectiles "BouncingSaw", "MegaSawMissile" and
// "MegaSawBlastBullet" under "Prefabs/Bullets/BossBullet/", with their explosions.
void RegisterMegaSawTemplate();
