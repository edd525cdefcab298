/*
 * Draws a sprite, a downloaded picture or a plain rectangle, whole or partly filled. DrawGraphic
 * settles the tint and the box, then takes the first case that fits: picture, whole image, radial
 * fan, clipped bar. The setters only store state; a picture becomes a texture when it is first
 * drawn.
 */
#include "engine/gui/Image.h"

#include "engine/gui/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteCatalogue.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// The shape points at the catalogue's own entry, which must stay in place while the image uses it.
// An empty name leaves no shape, hence a plain rectangle.
void Image::setSprite(std::string name) {
    sprite_ = std::move(name);
    shape_ = sprite_.empty() ? nullptr : &SpriteCatalogue::Get(sprite_);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.f, 1.f);
}

void Image::SetNativeSize() {
    if (RectTransform* rt = rectTransform(); rt && shape_)
        rt->setSizeDelta(shape_->size * 100.f);
}

void Image::DrawGraphic(Painter& painter, float groupAlpha) {
    Color tint = color * stateTint;
    tint.a *= groupAlpha;
    if (tint.a <= 0)
        return;
    ScreenBox box = screenBox();
    Rect r = box.rect();
    if (preserveAspect && shape_ && shape_->size.y > 0 && r.height > 0) {
        // The largest box of the sprite's shape that fits, centred.
        float aspect = shape_->size.x / shape_->size.y;
        // Taken before the size changes, since the centre depends on it. A sprite twice as wide as
        // high in a 100 by 100 box becomes 100 by 50, moved in by 25 vertically.
        Vector2 c = r.center();
        if (r.width / r.height > aspect)
            r.width = r.height * aspect;
        else
            r.height = r.width / aspect;
        r.x = c.x - r.width / 2;
        r.y = c.y - r.height / 2;
    }
    // Comes before the fill cases, so a picture is drawn whole whatever the fill settings.
    if (picture_)
        return DrawPicture(painter, r, tint, box.rotation);
    auto drawWhole = [&] {
        if (shape_)
            SpriteCatalogue::Draw(painter, *shape_, r, tint, box.rotation);
        else
            painter.FillRect(r, tint, box.rotation);
    };
    if (type == Type::Simple || fillAmount_ >= 1)
        return drawWhole();
    if (fillAmount_ <= 0)
        return;
    if (fillMethod == FillMethod::Radial360)
        return DrawRadial(painter, r, shape_ ? shape_->color * tint : tint);
    Rect part = r;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = r.width * fillAmount_;
        if (fillOrigin == 1)
            part.x = r.xMax() - part.width;
    } else {
        part.height = r.height * fillAmount_;
        if (fillOrigin == 1)
            part.y = r.yMax() - part.height;
    }
    // Clipping a full-size drawing uncovers the sprite bit by bit; drawing it into the smaller
    // part would squash it.
    painter.PushClip(part);
    drawWhole();
    painter.PopClip();
}

void Image::DrawRadial(Painter& painter, Rect box, Color tint) {
    // Angles clockwise from straight up; the origin side says where the sweep starts.
    static constexpr float kOriginAngle[] = {180, 90, 0, 270};
    float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    float sweep = 360.f * fillAmount_;
    float dir = fillClockwise ? 1.f : -1.f;
    Vector2 c = box.center();
    float hw = box.width / 2, hh = box.height / 2;
    // Follows a ray from the centre to the nearer side of the box. With half sizes 50 and 20, 90
    // degrees gives tx = 50 and a huge ty, so the point lies 50 to the right. The 1e-6 test avoids
    // dividing by zero.
    auto onEdge = [&](float degrees) {
        float a = degrees * Mathf::Deg2Rad;
        Vector2 d{std::sin(a), std::cos(a)};
        float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f;
        float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f;
        return c + d * std::min(tx, ty);
    };
    // Steps of at most 10 degrees, with the rectangle's corners added so the edges stay straight.
    float cornerAngle = std::atan2(hw, hh) * Mathf::Rad2Deg;
    const float corners[] = {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle};
    fan_.clear();
    float swept = 0;
    while (true) {
        fan_.push_back(onEdge(start + dir * swept));
        if (swept >= sweep)
            break;
        float next = std::min(sweep, swept + 10.f);
        for (float corner : corners) {
            // How far into the sweep the corner comes; adding 720 keeps fmod's input positive.
            // Clockwise from 180, a square's corner at 225 gives 45, so the step from 40 ends at
            // 45 instead of 50. The 1e-3 margin stops a corner just reached from being picked
            // again, which would stall the loop.
            float rel = std::fmod((corner - start) * dir + 720.f, 360.f);
            if (rel > swept + 1e-3f && rel < next)
                next = rel;
        }
        swept = next;
    }
    for (size_t i = 0; i + 1 < fan_.size(); ++i)
        painter.FillPolygon({c, fan_[i], fan_[i + 1]}, tint);
}

} // namespace engine

namespace engine {

void Image::setPicture(std::shared_ptr<const Picture> picture) {
    picture_ = std::move(picture);
    // The old texture holds the previous picture's pixels; dropping it makes the next draw upload
    // the new ones.
    pictureTexture_.reset();
}

void Image::DrawPicture(Painter& painter, Rect box, Color tint, float rotation) {
    if (!painter.sdl())
        return;
    // Uploaded once and then reused. If creation fails nothing is drawn, and the next draw tries
    // again.
    if (!pictureTexture_) {
        SDL_Texture* texture = SDL_CreateTexture(painter.sdl(), SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_STATIC, picture_->width, picture_->height);
        if (!texture)
            return;
        // The last argument is the bytes per row, so rgba must hold width * height * 4 bytes.
        SDL_UpdateTexture(texture, nullptr, picture_->rgba.data(), picture_->width * 4);
        pictureTexture_.reset(texture);
    }
    painter.DrawTexture(pictureTexture_.get(), box, tint, rotation);
}

} // namespace engine
