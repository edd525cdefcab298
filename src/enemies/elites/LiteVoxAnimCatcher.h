#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

class GravoxElite;

// The relay on the Gravox elite's animated child: its throw clip's event reaches the elite.
class LiteVoxAnimCatcher : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<GravoxElite> behavior;

    void Awake() override;
};
