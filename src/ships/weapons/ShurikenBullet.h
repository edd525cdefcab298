#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// Spins a sprite inside a template about z.
class ShurikenBullet : public engine::Component {
public:
    void Awake() override { mytransform = transform(); }
    void FixedUpdate() override;

    engine::Transform* mytransform = nullptr;
    float rotateSpeed = 0; // degrees per second
    engine::Ref<engine::Transform> shuriken;
};
