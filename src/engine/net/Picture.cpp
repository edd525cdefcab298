/*
 * Turns downloaded image bytes into plain RGBA pixels and pixels back into PNG bytes, through
 * SDL2_image functions looked up at run time. Decoding first reads the announced size with small
 * hand-written header parsers, and the decoder is called only when that size is nonzero and within
 * the caller's limit. The decoded surface is then converted to one pixel format and copied row by
 * row into a vector. Encoding wraps the picture's own pixels in a surface and collects the
 * encoder's output through a custom SDL stream. Failures come back as an empty optional or an
 * empty vector.
 */
#include "engine/net/Picture.h"

#include "engine/io/SystemLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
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
    // The static runs the lookup on the first call only, and a failed lookup is remembered too:
    // later calls return null without trying again.
    static const std::optional<ImageCalls> found = []() -> std::optional<ImageCalls> {
        const SystemLibrary library("libSDL2_image-2.0.so.0");
        ImageCalls c;
        if (library.Find("IMG_Load_RW", c.Load_RW) && library.Find("IMG_SavePNG_RW", c.SavePNG_RW))
            return c;
        return std::nullopt;
    }();
    return found ? &*found : nullptr;
}

// Neither this nor LittleEndian checks bounds, so callers must have made sure that at + width lies
// within bytes. The bytes 00 00 01 40 give 320 here.
uint32_t BigEndian(std::string_view bytes, size_t at, size_t width) {
    uint32_t n = 0;
    for (size_t i = 0; i < width; ++i)
        n = (n << 8) | static_cast<uint8_t>(bytes[at + i]);
    return n;
}

uint32_t LittleEndian(std::string_view bytes, size_t at, size_t width) {
    uint32_t n = 0;
    // Runs from the last byte down, so that the first byte ends up lowest: 40 01 00 00 gives 320.
    // The test decrements i before the body uses it, which lets an unsigned index stop at zero.
    for (size_t i = width; i-- > 0;)
        n = (n << 8) | static_cast<uint8_t>(bytes[at + i]);
    return n;
}

using Size = std::optional<std::pair<uint32_t, uint32_t>>;

// The IHDR chunk, which the format puts first.
Size PngSize(std::string_view bytes) {
    // 24 bytes cover the 8-byte signature, the chunk's length and type (4 each), then width and
    // height (4 each), so the reads at 16 and 20 stay inside.
    if (bytes.size() < 24 || bytes.substr(0, 8) != "\x89PNG\r\n\x1a\n" || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    return std::pair{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

// The first start-of-frame segment, walking the segments before it by their lengths.
Size JpegSize(std::string_view bytes) {
    if (bytes.size() < 4 || static_cast<uint8_t>(bytes[0]) != 0xFF || static_cast<uint8_t>(bytes[1]) != 0xD8)
        return std::nullopt;
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<uint8_t>(bytes[at]) != 0xFF)
            return std::nullopt;
        uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
        if (marker == 0xFF) { // fill byte
            // Steps one byte only, because the second FF may itself begin the marker.
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) // end of image or start of scan before any frame
            return std::nullopt;
        // The length counts its own two bytes but not the two of the marker. A segment at 2 with
        // length 16 therefore ends at 20, where the next marker is expected.
        size_t length = BigEndian(bytes, at + 2, 2);
        // C4, C8 and CC lie in the start-of-frame range but are not frames, so they are skipped by
        // length like other segments.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > bytes.size())
                return std::nullopt;
            // A frame stores its height (at + 5) before its width (at + 7), hence the swapped
            // reads; the last byte read is at + 8.
            return std::pair{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        }
        if (length < 2)
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

// The info header's width and height; a negative height is a picture stored top row first.
Size BmpSize(std::string_view bytes) {
    if (bytes.size() < 26 || bytes.substr(0, 2) != "BM")
        return std::nullopt;
    auto width = static_cast<int32_t>(LittleEndian(bytes, 18, 4));
    auto height = static_cast<int32_t>(LittleEndian(bytes, 22, 4));
    // INT32_MIN is refused because its negation below would overflow an int32_t.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return std::nullopt;
    return std::pair{static_cast<uint32_t>(width), static_cast<uint32_t>(height < 0 ? -height : height)};
}

} // namespace

std::optional<std::pair<uint32_t, uint32_t>> Picture::HeaderSize(std::string_view bytes) {
    // The three signatures differ from the first byte, so at most one reader can match and their
    // order does not affect the result.
    for (auto reader : {PngSize, JpegSize, BmpSize})
        if (Size size = reader(bytes))
            return size;
    return std::nullopt;
}

std::optional<Picture> Picture::Decode(std::string_view bytes, uint64_t maxPixels) {
    const ImageCalls* image = FindImage();
    std::optional<std::pair<uint32_t, uint32_t>> size = HeaderSize(bytes);
    // Widened before multiplying: 65536 by 65536 would wrap to 0 in 32 bits and pass the limit.
    if (!image || !size || size->first == 0 || size->second == 0 ||
        uint64_t{size->first} * size->second > maxPixels)
        return std::nullopt;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source)
        return std::nullopt;
    // The 1 hands the stream over to the loader, which closes it even on failure. The stream reads
    // straight from bytes, which must stay valid until here.
    SurfacePtr loaded(image->Load_RW(source, 1));
    if (!loaded)
        return std::nullopt;
    // RGBA32 names whichever packed format keeps the bytes in memory in the order R, G, B, A.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // Checked again on the real surface, since the header parsers and the decoder may not agree on
    // the size.
    if (!rgba || rgba->w <= 0 || rgba->h <= 0 ||
        static_cast<uint64_t>(rgba->w) * static_cast<uint64_t>(rgba->h) > maxPixels)
        return std::nullopt;

    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    picture.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba.get());
    // Copied by row because a surface's pitch may include padding, while the picture's rows are
    // packed: at width 3 each takes exactly 12 bytes.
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
    // The surface borrows the pixels and does not free them; the const_cast is only there because
    // SDL takes a mutable pointer.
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
    // Ignores the offset and reports the end of the data, as this stream can only append; seeking
    // from the start fails.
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
    // The 1 makes the encoder close the sink, which frees it, so it must not be touched
    // afterwards.
    if (image->SavePNG_RW(surface.get(), sink, 1) != 0)
        return {};
    return out;
}

} // namespace engine
