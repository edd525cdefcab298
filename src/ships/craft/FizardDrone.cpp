/*
 * Adds to the base drone a jump to its offset beside the mother ship whenever it is enabled.
 */
#include "ships/craft/FizardDrone.h"

#include "engine/object/Transform.h"

void FizardDrone::Start() {
    BaseDrone::Start();
    distanceToMother *= distanceToMother;
}

void FizardDrone::OnEnable() {
    if (!motherShip)
        return;
    transform()->setPosition(motherShip->position() + offset);
    lastMotherPosition = motherShip->position();
}
