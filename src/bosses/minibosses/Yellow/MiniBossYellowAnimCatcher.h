#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

class MiniBossYellowBihavior;

// On the Yellow's animated child: its attack clip's event fires the shard burst.
class MiniBossYellowAnimCatcher : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<MiniBossYellowBihavior> behavior;

    void Awake() override;
};
