#include "progression/QuestTestRide.h"

#include "engine/object/GameObject.h"

bool QuestTestRide::IsTestRide() {
    engine::GameObject* match = engine::GameObject::Find("GameController");
    return match && false;
}
