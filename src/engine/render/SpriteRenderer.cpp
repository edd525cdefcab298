#include "engine/render/SpriteRenderer.h"

#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCatalogue.h"

#include <cmath>

namespace engine {

void SpriteRenderer::setSprite(std::string name) {
    sprite_ = std::move(name);
    shape_ = sprite_.empty() ? nullptr : &SpriteCatalogue::Get(sprite_);
}

Vector2 SpriteRenderer::size() const {
    return shape_ ? shape_->size : Vector2{};
}

Rect SpriteRenderer::worldBounds() const {
    if (!shape_)
        return {};
    Vector3 p = transform()->position(), s = transform()->lossyScale();
    float w = std::fabs(shape_->size.x * s.x), h = std::fabs(shape_->size.y * s.y);
    // Most sprites never turn, and a turn of less than a whole one is its own remainder: the remainder
    // is worked out only past a whole turn.
    float turn = std::fabs(transform()->rotationZ());
    if (turn < 0.01f || (turn >= 360 && std::fmod(turn, 360.f) < 0.01f))
        return {p.x - w / 2, p.y - h / 2, w, h};
    // The box that holds the sprite at any rotation.
    float r = std::sqrt(w * w + h * h) / 2;
    return {p.x - r, p.y - r, 2 * r, 2 * r};
}

void SpriteRenderer::Draw(Painter& painter, const Camera* camera) {
    if (!shape_ || !camera || color.a <= 0)
        return;
    Vector3 p = transform()->position(), s = transform()->lossyScale();
    float ppu = camera->pixelsPerUnit();
    Vector3 screen = camera->WorldToScreenPoint(p);
    float w = shape_->size.x * std::fabs(s.x) * ppu, h = shape_->size.y * std::fabs(s.y) * ppu;
    SpriteCatalogue::Draw(painter, *shape_, {screen.x - w / 2, screen.y - h / 2, w, h}, color,
                          transform()->rotationZ(), flipX != (s.x < 0), flipY != (s.y < 0));
}

} // namespace engine
