#pragma once

// Registers "Prefabs/Enemies/Angel" (the body, its hands and swords, the spread shot, the hit boxes
// and the three phases) and the sword piece it draws its blades from.
void RegisterAngelTemplate();
