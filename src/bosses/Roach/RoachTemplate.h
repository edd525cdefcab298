#pragma once

// Registers "Prefabs/Enemies/Roach" (the body, its launchers, twin lasers, fan gun, charge, hit boxes
// and three phases) and its projectiles "RoachEgg" and "RoachRocket" under "Bullets/BossBullet/".
void RegisterRoachTemplate();
