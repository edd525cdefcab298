#pragma once

// The ship rig ("Prefabs/Others/ShipRig", with the scene's dummy target beside it), the player's
// projectiles, the pick-ups and the ships' effects.
void RegisterShipsTemplates();
