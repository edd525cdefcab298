#pragma once

namespace engine {
class GameObject;
}

// The eight ship types beside the Valiant: each one's object on the rig (named by its ship record's
// ship name), its projectiles, flares and effects.
void RegisterShipTypesTemplates();
// Builds the eight ship types under the rig's ship-type container, in the order of their ship ids
// after the Valiant (Ship02 to Ship09).
void BuildShipTypes(engine::GameObject& ships);
