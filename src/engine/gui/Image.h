#pragma once

#include "engine/gui/Graphic.h"
#include "engine/net/Picture.h"
#include "engine/render/RendererTexture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SpriteShape;

// A catalogue sprite stretched over the rectangle and tinted by the colour; without a sprite a plain
// rectangle of the colour. The catalogue gives sprites in world units; in the UI a sprite's native
// size is 100 canvas units per world unit. Filled images show only a part: a bar filling from one
// side, or a dial sweeping round the centre (drawn in the sprite's colour as a fan). A picture (a
// downloaded profile picture, say) takes the sprite's place while it is set.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
    // 2 top, 3 left.

    Image() = default;
    explicit Image(std::string sprite) { setSprite(std::move(sprite)); }

    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string name);
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false; // draw at the sprite's own shape inside the rectangle
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    void SetNativeSize();

    const std::shared_ptr<const Picture>& picture() const { return picture_; }
    void setPicture(std::shared_ptr<const Picture> picture);

    void DrawGraphic(Painter& painter, float groupAlpha) override;

private:
    void DrawRadial(Painter& painter, Rect box, Color tint);
    void DrawPicture(Painter& painter, Rect box, Color tint, float rotation);

    std::string sprite_;
    const SpriteShape* shape_ = nullptr;
    float fillAmount_ = 1;
    std::shared_ptr<const Picture> picture_;
    RendererTexture pictureTexture_;
    std::vector<Vector2> fan_; // kept between frames: no allocation per draw
};

} // namespace engine
