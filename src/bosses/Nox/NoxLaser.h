#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class NoxMeteor;
namespace engine {
class GameObject;
class LineRenderer;
class Transform;
} // namespace engine

// Nox's laser at a meteor. Its beam and glows stay hidden: the meteor's charge is what the player
// sees of it.
class NoxLaser : public engine::Component {
public:
    engine::Transform* myTransform() const { return mytransform; }

    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::GameObject> glowEffect;
    engine::Ref<engine::GameObject> hitEffect;
    bool shooting = false;

    void Awake() override;
    // The duration is not read: the meteor's charge times the burst.
    void ShootLaser(float duration, NoxMeteor* noxMeteor);
    engine::Routine Laser(float duration, NoxMeteor* noxMeteor);

private:
    engine::Transform* mytransform = nullptr;
};
