#pragma once

// Registers "Prefabs/Enemies/Cyclops" (the body, its hit boxes and three phases, the aimed gun, the
// three missile launch points and the twin lasers), its missile "Prefabs/Bullets/VolleyMissile" and
// the gun flash and missile explosion effects.
void RegisterCyclopsTemplate();
