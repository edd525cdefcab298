#pragma once

// Registers the object templates of the elites: their bodies under "Prefabs/Enemies/", the bearer's
// shield, their projectiles and zones under "Prefabs/Bullets/" and their effects under
// "Prefabs/Effects/". Safe to call again.
void RegisterEliteTemplates();
