#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// A decoded picture in memory: rows from the top, four bytes a pixel in the order red, green, blue,
// alpha. Downloaded pictures arrive in this form; the renderer makes its textures from it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // PNG, JPEG or any other format SDL2_image reads; none for bytes that are not a picture.
    static std::optional<Picture> Decode(std::string_view bytes);
    // The picture as PNG file bytes; empty when the encoder fails.
    std::vector<uint8_t> EncodePng() const;
};

} // namespace engine
