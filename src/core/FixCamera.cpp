/*
 * Fits the view to the screen shape once, on Awake: wide screens get a resized background image,
 * others a rescaled orthographic camera.
 */
#include "core/FixCamera.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

using namespace engine;

void FixCamera::Awake() {
    Camera* camera = Camera::main();
    if (!camera)
        return;
    float aspect = camera->aspect();
    if (aspect >= kWideAspect) {
        GameObject* background = GameObject::FindWithTag("BGImage");
        if (!background)
            return;
        if (auto* image = background->GetComponent<Image>())
            image->preserveAspect = false;
        if (auto* rect = dynamic_cast<RectTransform*>(background->transform()))
            rect->SetSizeWithCurrentAnchors(0, 720);
        return;
    }
    // Visible width is proportional to size times aspect, so this holds it constant: half the
    // reference aspect doubles the size.
    camera->orthographicSize = camera->orthographicSize * kReferenceAspect / aspect;
}
