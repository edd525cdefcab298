#pragma once

// Registers "Prefabs/Enemies/DarkValiant" (the body, its main guns, turret, missile launchers, dive
// warning line and trail, hit boxes and three phases), its two bullets, its missile and the two
// pick-ups its stuns draw in.
void RegisterDarkValiantTemplate();
