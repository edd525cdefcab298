/*
 * Without a GameController object, or without a MatchFace on it, the answer is false, so quests
 * count.
 */
#include "progression/quests/QuestTestRide.h"

#include "arena/MatchFace.h"

#include "engine/object/GameObject.h"

bool QuestTestRide::IsTestRide() {
    engine::GameObject* object = engine::GameObject::Find("GameController");
    MatchFace* match = object ? object->GetComponent<MatchFace>() : nullptr;
    return match && match->isTestShip();
}
