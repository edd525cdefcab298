/*
 * Jitters the camera around a stored rest position until a countdown set by Shake runs out.
 * Instance attaches the component to the main camera, and Awake must supply the transform before
 * OnEnable reads the rest position from it.
 */
#include "core/CameraShake.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {
Ref<CameraShake> cameraShakeInstance;
}

CameraShake* CameraShake::Instance() {
    if (!cameraShakeInstance) {
        if (Camera* camera = Camera::main())
            cameraShakeInstance = camera->gameObject()->AddComponent<CameraShake>();
    }
    // Null when there is no main camera to attach to.
    return cameraShakeInstance.get();
}

void CameraShake::Awake() {
    if (!camTransform)
        camTransform = transform();
}

void CameraShake::OnEnable() {
    originalPos = camTransform->localPosition();
}

void CameraShake::OnDestroy() {
    if (cameraShakeInstance.get() == this)
        cameraShakeInstance.reset();
}

void CameraShake::Update() {
    if (shakeDuration > 0) {
        // Each offset starts from the rest position, so the jitter never adds up to a drift.
        camTransform->setLocalPosition(originalPos + Random::insideUnitSphere() * shakeAmount);
        shakeDuration -= Time::deltaTime() * decreaseFactor;
    } else {
        shakeDuration = 0;
        camTransform->setLocalPosition(originalPos);
    }
}

void CameraShake::Shake(float duration, float /*amount*/) {
    shakeDuration = duration;
    shakeAmount = 0.05f;
}
