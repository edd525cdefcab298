#pragma once

// Registers "Prefabs/Enemies/Overlord" (the body, its middle and four side guns, the head and its
// launch point "Prefabs/Others/OverlordHeadPoint", the fan's launch and aim points, the charge
// effects, the hit boxes and the three phases), its bomb "Prefabs/Bullets/BossBullet/OverlordBullet"
// and the bomb's burst ring "Prefabs/Bullets/OverlordBulletRing".
void RegisterOverlordTemplate();
