/*
 * Ties a texture to the renderer generation current when it was stored, so that reset destroys it
 * only while that generation lasts.
 */
#include "engine/render/RendererTexture.h"

#include "engine/render/Renderer.h"

#include <SDL.h>

namespace engine {

SDL_Texture* RendererTexture::get() const {
    return texture_ && generation_ == Renderer::generation() ? texture_ : nullptr;
}

void RendererTexture::reset(SDL_Texture* texture) {
    if (SDL_Texture* live = get())
        SDL_DestroyTexture(live);
    texture_ = texture;
    generation_ = Renderer::generation();
}

} // namespace engine
