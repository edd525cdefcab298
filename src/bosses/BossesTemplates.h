#pragma once

// Registers the mini-boss templates "Prefabs/Enemies/Yellow", "Prefabs/Enemies/Unarmed" ,
// "Prefabs/Enemies/RazorBall", "Prefabs/Enemies/Magbolt" and
// "Prefabs/Enemies/Coral", their
// projectiles under "Prefabs/Bullets/" and the boss and mini-boss effects under "Prefabs/Effects/".
// Safe to call again.
void RegisterBossesTemplates();
