#pragma once

#include <memory>

namespace engine {
class AnimatorController;
class GameObject;
} // namespace engine

// The eight ship types beside the Valiant: each one's object on the rig (named by its ship record's
// ship name), its projectiles, flares and effects.
void RegisterShipTypesTemplates();
// Builds the eight ship types under the rig's ship-type container, in the order of their ship ids
// after the Valiant (Ship02 to Ship09).
void BuildShipTypes(engine::GameObject& ships);
// Every ship model's animator: Idle, the entry clip that flies the model in and the exit clip with
// its charge, rise and leave events; with `shipInEvent` the entry clip also tells its end.
std::shared_ptr<const engine::AnimatorController> ShipAnimator(bool shipInEvent);
