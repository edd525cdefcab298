#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

// Shakes the main camera for a while; boss deaths and a few attacks call it.
class CameraShake : public engine::Component {
public:
    // Made on the main camera the first time it is asked for in a scene.
    static CameraShake* Instance();

    engine::Transform* camTransform = nullptr;
    float shakeDuration = 0;
    float shakeAmount = 0.05f;
    float decreaseFactor = 1.0f;
    engine::Vector3 originalPos;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    // Every shake has the same small amplitude whatever the caller passes; callers tuned their
    // amounts against that, so the argument is kept and ignored.
    void Shake(float duration, float amount);
};
