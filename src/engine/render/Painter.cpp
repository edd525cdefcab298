#include "engine/render/Painter.h"

#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace engine {

namespace {
constexpr const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Text textures of the labels (debug names, the letters on sprites), made once per text and size for
// the back end that draws now: a back end that stops takes its textures with it.
struct LabelCache {
    uint64_t generation = 0;
    std::map<int, TTF_Font*> fonts;
    std::map<std::pair<int, std::string>, SDL_Texture*, std::less<>> textures;

    ~LabelCache() {
        for (auto& [_, f] : fonts)
            TTF_CloseFont(f);
    }
    TTF_Font* Font(int size) {
        if (auto it = fonts.find(size); it != fonts.end())
            return it->second;
        TTF_Font* font = TTF_OpenFont(kLabelFont, size);
        if (font)
            fonts[size] = font;
        return font;
    }
    SDL_Texture* Get(SDL_Renderer* r, std::string_view text, int size) {
        if (generation != Renderer::generation()) {
            textures.clear();
            generation = Renderer::generation();
        }
        if (!TTF_WasInit() && TTF_Init() != 0)
            return nullptr;
        // Short texts stay inside the string: looking one up allocates nothing.
        std::pair<int, std::string> key{size, std::string(text)};
        if (auto it = textures.find(key); it != textures.end())
            return it->second;
        TTF_Font* font = Font(size);
        if (!font)
            return nullptr;
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(font, key.second.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface)
            return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(r, surface);
        SDL_FreeSurface(surface);
        return textures[key] = texture;
    }
};

// An opaque rectangle over the whole target leaves nothing of what was there, just as a clear does, and
// a clear is far cheaper: software GL blends every pixel of a quad, and the full-screen backdrop drawn
// that way cost a third of a frame in play. A clear paints the letterbox bars too and ignores clips, so
// it stands in only where the screen fills the target and nothing clips.
bool PaintsWholeTarget(SDL_Renderer* renderer, Vector2Int screen, Rect rect, Color color) {
    if (ToSdl(color).a != 255 || rect.x > 0 || rect.y > 0 || rect.xMax() < static_cast<float>(screen.x) ||
        rect.yMax() < static_cast<float>(screen.y))
        return false;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0)
        return false;
    return static_cast<int64_t>(width) * screen.y == static_cast<int64_t>(height) * screen.x;
}

LabelCache& Labels() {
    static LabelCache cache;
    return cache;
}
} // namespace

// SDL's software renderer reads two triangles of one call that share an edge as a rectangle when
// they meet at a right angle, so a diamond's fan came out as two boxes. There each triangle goes
// on its own. Elsewhere the filled shapes between two textures, clips or clears go in one call:
// software GL pays for every call, and one call draws its triangles in order, as separate calls did.
Painter::Painter(SDL_Renderer* renderer, Vector2Int size) : renderer_(renderer), size_(size) {
    SDL_RendererInfo info;
    oneTriangleAtATime_ =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Painter::~Painter() = default;

void Painter::Triangles(const std::vector<Vector2>& points, const std::vector<int>& indices, Color color) {
    if (!renderer_ || points.empty())
        return;
    SDL_Color c = ToSdl(color);
    const int first = static_cast<int>(waiting_.size());
    for (Vector2 p : points)
        waiting_.push_back({{p.x, static_cast<float>(size_.y) - p.y}, c, {0, 0}});
    for (int i : indices)
        waitingIndices_.push_back(first + i);
    if (oneTriangleAtATime_)
        Flush();
}

void Painter::Flush() {
    if (!renderer_ || waiting_.empty())
        return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const int count = static_cast<int>(waitingIndices_.size());
    const int step = oneTriangleAtATime_ ? 3 : count;
    for (int first = 0; step > 0 && first + step <= count; first += step)
        SDL_RenderGeometry(renderer_, nullptr, waiting_.data(), static_cast<int>(waiting_.size()),
                           waitingIndices_.data() + first, step);
    waiting_.clear();
    waitingIndices_.clear();
}

void Painter::Clear(Color color) {
    if (!renderer_)
        return;
    // What waits is covered by the clear.
    waiting_.clear();
    waitingIndices_.clear();
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void Painter::FillRect(Rect rect, Color color, float rotationDegrees) {
    if (!renderer_)
        return;
    if (rotationDegrees == 0 && clips_.empty() && PaintsWholeTarget(renderer_, size_, rect, color))
        return Clear(color);
    Vector2 center = rect.center(), half{rect.width / 2, rect.height / 2};
    std::vector<Vector2> corners = {
        {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    for (auto& p : corners)
        p = center + Rotate(p, rotationDegrees);
    Triangles(corners, {0, 1, 2, 0, 2, 3}, color);
}

void Painter::FillRoundedRect(Rect rect, float radius, Color color) {
    if (!renderer_)
        return;
    radius = std::min({radius, rect.width / 2, rect.height / 2});
    if (radius <= 0.5f)
        return FillRect(rect, color);
    std::vector<Vector2> outline;
    const Vector2 centers[] = {{rect.xMax() - radius, rect.yMax() - radius},
                               {rect.x + radius, rect.yMax() - radius},
                               {rect.x + radius, rect.y + radius},
                               {rect.xMax() - radius, rect.y + radius}};
    for (int corner = 0; corner < 4; ++corner)
        for (int step = 0; step <= 6; ++step) {
            float a = (corner * 90.f + step * 15.f) * Mathf::Deg2Rad;
            outline.push_back(centers[corner] + Vector2{std::cos(a), std::sin(a)} * radius);
        }
    FillPolygon(outline, color);
}

void Painter::FillCircle(Vector2 center, float radius, Color color) {
    if (!renderer_)
        return;
    int segments = std::clamp(static_cast<int>(radius / 2), 12, 64);
    std::vector<Vector2> outline(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        outline[static_cast<size_t>(i)] = center + Vector2{std::cos(a), std::sin(a)} * radius;
    }
    FillPolygon(outline, color);
}

void Painter::FillPolygon(const std::vector<Vector2>& outline, Color color) {
    if (!renderer_)
        return;
    if (outline.size() < 3)
        return;
    Vector2 center;
    for (auto& p : outline)
        center += p;
    center = center / static_cast<float>(outline.size());
    std::vector<Vector2> points{center};
    points.insert(points.end(), outline.begin(), outline.end());
    std::vector<int> indices;
    int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i)
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    Triangles(points, indices, color);
}

void Painter::DrawLine(Vector2 from, Vector2 to, float width, Color color) {
    DrawPolyline({from, to}, width, {color});
}

void Painter::DrawPolyline(const std::vector<Vector2>& points, float width,
                           const std::vector<Color>& colors) {
    if (!renderer_ || points.size() < 2 || colors.empty())
        return;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vector2 d = (points[i + 1] - points[i]).normalized();
        Vector2 n{-d.y * width / 2, d.x * width / 2};
        Color c = colors[std::min(i, colors.size() - 1)];
        Triangles({points[i] + n, points[i + 1] + n, points[i + 1] - n, points[i] - n}, {0, 1, 2, 0, 2, 3},
                  c);
    }
}

void Painter::DrawTexture(SDL_Texture* texture, Rect destination, Color tint, float rotationDegrees) {
    if (!renderer_ || !texture)
        return;
    Flush();
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_FRect dst{destination.x, static_cast<float>(size_.y) - destination.yMax(), destination.width,
                  destination.height};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -rotationDegrees, nullptr, SDL_FLIP_NONE);
}

void Painter::DrawLabel(std::string_view text, Vector2 center, float pixelHeight, Color color) {
    if (!renderer_ || text.empty())
        return;
    int size = std::clamp(static_cast<int>(pixelHeight), 6, 64);
    SDL_Texture* texture = Labels().Get(renderer_, text, size);
    if (!texture)
        return;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    DrawTexture(texture,
                {center.x - w / 2.f, center.y - h / 2.f, static_cast<float>(w), static_cast<float>(h)},
                color);
}

void Painter::PushClip(Rect rect) {
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        float x0 = std::max(rect.x, outer.x), y0 = std::max(rect.y, outer.y);
        float x1 = std::min(rect.xMax(), outer.xMax()), y1 = std::min(rect.yMax(), outer.yMax());
        rect = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    clips_.push_back(rect);
    if (!renderer_)
        return;
    Flush();
    SDL_Rect r{static_cast<int>(rect.x), static_cast<int>(static_cast<float>(size_.y) - rect.yMax()),
               static_cast<int>(rect.width), static_cast<int>(rect.height)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Painter::PopClip() {
    if (clips_.empty())
        return;
    clips_.pop_back();
    if (!renderer_)
        return;
    Flush();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    Rect rect = clips_.back();
    clips_.pop_back();
    PushClip(rect);
}

} // namespace engine
