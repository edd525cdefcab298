/*
 * Finds the match controller by its object's name; a missing object or component counts as no test
 * ride.
 */
#include "progression/QuestTestRide.h"

#include "match/GameController.h"

#include "engine/object/GameObject.h"

bool QuestTestRide::IsTestRide() {
    engine::GameObject* object = engine::GameObject::Find("GameController");
    GameController* match = object ? object->GetComponent<GameController>() : nullptr;
    return match && match->isTestShip();
}
