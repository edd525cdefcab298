#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A decoded picture in memory: rows from the top, four bytes a pixel in the order red, green, blue,
// alpha. Downloaded pictures arrive in this form; the renderer makes its textures from it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Enough for any picture the game shows; a decoded one of this size takes 64 MiB.
    static constexpr uint64_t kMaxPixels = uint64_t{4096} * 4096;

    // PNG, JPEG or BMP; none for bytes that are not one, or for a picture of more than maxPixels. The
    // size is read from the file's header before anything is decoded: a few bytes of compressed data
    // can stand for gigabytes of pixels.
    static std::optional<Picture> Decode(std::string_view bytes, uint64_t maxPixels = kMaxPixels);
    // The width and height a PNG, JPEG or BMP header announces; none for any other bytes.
    static std::optional<std::pair<uint32_t, uint32_t>> HeaderSize(std::string_view bytes);
    // The picture as PNG file bytes; empty when the encoder fails.
    std::vector<uint8_t> EncodePng() const;
};

} // namespace engine
