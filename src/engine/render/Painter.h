#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// Immediate drawing in screen pixels, origin at the bottom left (the same space as pointer input).
// With the null back end every call does nothing.
class Painter {
public:
    Painter(SDL_Renderer* renderer, Vector2Int size);
    ~Painter();

    SDL_Renderer* sdl() const { return renderer_; }
    Vector2Int size() const { return size_; }
    bool drawsNothing() const { return renderer_ == nullptr; }

    void Clear(Color color);
    void FillRect(Rect rect, Color color, float rotationDegrees = 0);
    void FillRoundedRect(Rect rect, float radius, Color color);
    void FillCircle(Vector2 center, float radius, Color color);
    // A convex or star-shaped outline, filled as a fan around its centre.
    void FillPolygon(const std::vector<Vector2>& points, Color color);
    void DrawLine(Vector2 from, Vector2 to, float width, Color color);
    // A quad per segment; `colors` may hold one colour per point or one for all.
    void DrawPolyline(const std::vector<Vector2>& points, float width, const std::vector<Color>& colors);
    void DrawTexture(SDL_Texture* texture, Rect destination, Color tint = Color::white(),
                     float rotationDegrees = 0);
    // Small debug labels in the default font (the labelled box of unknown sprites).
    void DrawLabel(std::string_view text, Vector2 center, float pixelHeight, Color color);

    // Clipping to a screen rectangle; the clips nest.
    void PushClip(Rect rect);
    void PopClip();

    // Filled shapes wait to go out together, until a texture, a clip or a clear is drawn: this sends
    // what waits. The frame calls it before its picture is shown or read.
    void Flush();

private:
    void Triangles(const std::vector<Vector2>& points, const std::vector<int>& indices, Color color);
    SDL_Renderer* renderer_;
    Vector2Int size_;
    bool oneTriangleAtATime_ = false;
    std::vector<Rect> clips_;
    std::vector<SDL_Vertex> waiting_;
    std::vector<int> waitingIndices_;
};

} // namespace engine
