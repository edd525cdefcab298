#pragma once

// Registers the object templates of the hazards and entries: the fast-asteroid wave and its rocks,
// the meteors, meteor turrets and their bullet, the mines, the mine blast, and the carrier entry with
// its portal and the leap trail under "Prefabs/EnemyEntry/". Safe to call again.
void RegisterHazardTemplates();
