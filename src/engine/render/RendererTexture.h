#pragma once

#include <cstdint>

struct SDL_Texture;

namespace engine {

// A texture owned by a component. Textures die with the renderer that made them, so one made by an
// earlier renderer reads as empty and is never freed by hand. A copy starts empty.
class RendererTexture {
public:
    RendererTexture() = default;
    RendererTexture(const RendererTexture&) {}
    RendererTexture& operator=(const RendererTexture&) = delete;
    ~RendererTexture() { reset(); }

    // The texture, or null when there is none or its renderer is gone.
    SDL_Texture* get() const;
    explicit operator bool() const { return get() != nullptr; }
    // Takes a texture of the current renderer (null to drop the one held).
    void reset(SDL_Texture* texture = nullptr);

private:
    SDL_Texture* texture_ = nullptr;
    uint64_t generation_ = 0;
};

} // namespace engine
