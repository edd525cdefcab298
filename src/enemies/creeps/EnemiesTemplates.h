#pragma once

// Registers the object templates of the enemies: "Prefabs/Enemies/..." for the creep kinds,
// "Prefabs/Bullets/EnemyBullet" and the enemy effects under "Prefabs/Effects/". Safe to call again.
void RegisterEnemiesTemplates();
