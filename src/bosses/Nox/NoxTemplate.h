#pragma once

// Registers "Prefabs/Enemies/Nox" (the body, its two meteor rings, laser, effects, hit boxes and
// three phases), its ring shot "Prefabs/Bullets/BossBullet/NoxRing" and the meteors' charge effect.
void RegisterNoxTemplate();
