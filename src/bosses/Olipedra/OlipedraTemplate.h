#pragma once

// Registers "Prefabs/Enemies/Olipedra": the body, its hit boxes and three phases, the four spread
// guns, the two straight guns and the two side lasers.
void RegisterOlipedraTemplate();
