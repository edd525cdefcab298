#pragma once

// Registers "Prefabs/Enemies/Diptera": the body, its two hands on their mounts, the two guns, the
// charge and burst effects, the hit boxes and the three phases.
void RegisterDipteraTemplate();
