/*
 * Keeps the enabled cameras in one shared list and converts points between world, viewport and
 * screen space. OnEnable and OnDisable maintain the list that main() picks from. The conversions
 * all rest on viewRect(), with screen points going through the viewport in both directions.
 * Nothing is cached: each call reads the transform and screen size again.
 */
#include "engine/render/Camera.h"

#include "engine/io/Device.h"
#include "engine/object/GameObject.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

void Camera::OnEnable() {
    Cameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

Camera* Camera::main() {
    auto& cameras = Cameras();
    // The list is in order of enabling, so a camera switched off and on again moves behind the
    // others.
    for (Camera* c : cameras)
        if (c->CompareTag("MainCamera"))
            return c;
    return cameras.empty() ? nullptr : cameras.front();
}

float Camera::aspect() const {
    Vector2Int s = Device::ScreenSize();
    return s.y > 0 ? static_cast<float>(s.x) / static_cast<float>(s.y) : 1.f;
}

Rect Camera::viewRect() const {
    Vector3 c = transform()->position();
    // On a 1280x720 screen a size of 6.4 gives h = 6.4 and w = about 11.38, a view of 22.76 by
    // 12.8 units.
    float h = orthographicSize, w = h * aspect();
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

float Camera::pixelsPerUnit() const {
    return static_cast<float>(Device::ScreenSize().y) / (2 * orthographicSize);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Rect v = viewRect();
    return {(world.x - v.x) / v.width, (world.y - v.y) / v.height, world.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Rect v = viewRect();
    return {v.x + viewport.x * v.width, v.y + viewport.y * v.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 vp = WorldToViewportPoint(world);
    Vector2Int s = Device::ScreenSize();
    return {vp.x * static_cast<float>(s.x), vp.y * static_cast<float>(s.y), world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2Int s = Device::ScreenSize();
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(s.x), screen.y / static_cast<float>(s.y), screen.z});
}

} // namespace engine
