#pragma once

#include "enemies/ActionType.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class BaseEnemy;

// The base of the behaviour components (dive, stalk, attack) that the wave engine commands through
// Action and SpecialAction and polls with isFree.
class EnemyBehavior : public engine::Component {
public:
    engine::Transform* myTransform = nullptr;
    engine::Ref<BaseEnemy> baseEnemy;

    virtual bool isFree() const { return true; }
    void Start() override;
    // args[0] is an ActionType, or a BehaviorType for the dive behaviour.
    virtual void Action(ActionArgs /*args*/) {}
    virtual void SpecialAction(ActionArgs /*args*/) {}

protected:
    // The body, also for a command that comes before the component has started.
    BaseEnemy* Body();
};
