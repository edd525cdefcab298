#pragma once

// Registers "Prefabs/Enemies/Gravox" (the body, its two turrets with their cannons, the small and big
// twin guns, the charged burst gun and its charge, the hit boxes and three phases) and its thrown box
// "Prefabs/Bullets/BossBullet/GravoxBullet".
void RegisterGravoxTemplate();
