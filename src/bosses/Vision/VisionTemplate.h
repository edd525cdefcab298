#pragma once

// Registers "Prefabs/Enemies/Vision" (the body, its two tracking guns, the blade on its holder, the
// charge emitters with their arcs, the electric spawn point, hit boxes and three phases) and its
// electric ball.
void RegisterVisionTemplate();
