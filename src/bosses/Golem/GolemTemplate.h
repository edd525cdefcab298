#pragma once

// Registers "Prefabs/Enemies/Golem" (the body, its hand guns, the clap and roar groups with their
// shots, the hit boxes and the three phases), its rock and shock-wave bullets under
// "Prefabs/Bullets/", and the groups' "WarningLine" under "Prefabs/Effects/".
void RegisterGolemTemplate();
