#include "engine/net/Picture.h"

#include "engine/io/SystemLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <optional>

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL2_image and the format libraries it needs are opened when a picture is first read or written.
struct ImageCalls {
    decltype(&IMG_Load_RW) Load_RW = nullptr;
    decltype(&IMG_SavePNG_RW) SavePNG_RW = nullptr;
};

// Found once; null when the library or one of its calls is missing.
const ImageCalls* FindImage() {
    static const std::optional<ImageCalls> found = []() -> std::optional<ImageCalls> {
        const SystemLibrary library("libSDL2_image-2.0.so.0");
        ImageCalls c;
        if (library.Find("IMG_Load_RW", c.Load_RW) && library.Find("IMG_SavePNG_RW", c.SavePNG_RW))
            return c;
        return std::nullopt;
    }();
    return found ? &*found : nullptr;
}

} // namespace

std::optional<Picture> Picture::Decode(std::string_view bytes) {
    const ImageCalls* image = FindImage();
    if (bytes.empty() || !image)
        return std::nullopt;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source)
        return std::nullopt;
    SurfacePtr loaded(image->Load_RW(source, 1));
    if (!loaded)
        return std::nullopt;
    // RGBA32 names whichever packed format keeps the bytes in memory in the order R, G, B, A.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0)
        return std::nullopt;

    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    picture.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(picture.rgba.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y,
                    rowBytes);
    SDL_UnlockSurface(rgba.get());
    return picture;
}

std::vector<uint8_t> Picture::EncodePng() const {
    const ImageCalls* image = FindImage();
    if (!image || width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        return {};
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height,
                                                          32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return {};
    // SDL's memory streams have a fixed size, so this one appends what the encoder writes to a vector.
    std::vector<uint8_t> out;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink)
        return {};
    sink->hidden.unknown.data1 = &out;
    sink->size = [](SDL_RWops* rw) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
    };
    sink->seek = [](SDL_RWops* rw, Sint64, int whence) -> Sint64 {
        auto* v = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
        return whence == RW_SEEK_END || whence == RW_SEEK_CUR ? static_cast<Sint64>(v->size()) : -1;
    };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        auto* v = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
        const auto* bytes = static_cast<const uint8_t*>(data);
        v->insert(v->end(), bytes, bytes + size * count);
        return count;
    };
    sink->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    if (image->SavePNG_RW(surface.get(), sink, 1) != 0)
        return {};
    return out;
}

} // namespace engine
