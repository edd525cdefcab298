#pragma once

// Registers the mini-boss templates "Prefabs/Enemies/Yellow", "Prefabs/Enemies/Unarmed" ,
// "Prefabs/Enemies/RazorBall" and "Prefabs/Enemies/Magbolt", their
// projectiles under "Prefabs/Bullets/" and the boss and mini-boss effects under "Prefabs/Effects/".
// Safe to call again.
void RegisterBossesTemplates();
