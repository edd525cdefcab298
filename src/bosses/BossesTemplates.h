#pragma once

// Registers the mini-boss templates under "Prefabs/Enemies/" (Yellow, Unarmed, RazorBall, Magbolt,
// Coral), their projectiles and the blast zone under "Prefabs/Bullets/", and the boss and mini-boss
// effects under "Prefabs/Effects/". Safe to call again.
void RegisterBossesTemplates();
