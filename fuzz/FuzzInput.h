#pragma once

#include "core/Static.h"

#include "engine/formats/Nrbf.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// What the fuzz programs share: the input as text, and one scratch folder per run for the readers that
// take a path.
namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The folder, with a trailing separator as the save readers expect it.
inline const std::string& Scratch() {
    static const std::string folder = engine::MakeTemporaryFolder("starlane-fuzz-").string() + "/";
    return folder;
}

inline void Put(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (!engine::WriteFileAtomic(file, std::string(bytes), &error))
        throw std::runtime_error("cannot write the fuzz input: " + error);
}

// Writes the input as the player file of that name in the save folder (inside the scratch folder),
// framed when the first byte is even and plain otherwise, since a reader must take either. False for an
// empty input, which has no first byte.
inline bool PutSaveFile(const std::string& name, const uint8_t* data, size_t size) {
    static const bool pointed = [] {
        engine::Device::SetPersistentDataPath(Scratch() + "persistent");
        return true;
    }();
    (void)pointed;
    if (size == 0)
        return false;
    std::string_view rest = Text(data + 1, size - 1);
    Put(Static::strPathSavedData() + name,
        (data[0] & 1) ? std::string(rest) : engine::Nrbf::WriteString(rest));
    return true;
}

} // namespace fuzz
