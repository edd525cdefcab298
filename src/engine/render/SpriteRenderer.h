#pragma once

#include "engine/render/Drawable.h"

#include <string>

namespace engine {

struct SpriteShape;

// Draws a catalogue sprite at the object's position, rotation and scale.
class SpriteRenderer : public Drawable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite) { setSprite(std::move(sprite)); }

    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string name);
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The sprite's size in world units before the object's scale.
    Vector2 size() const;

    void Draw(Painter& painter, const Camera* camera) override;
    Rect worldBounds() const override;

private:
    std::string sprite_;
    const SpriteShape* shape_ = nullptr;
};

} // namespace engine
