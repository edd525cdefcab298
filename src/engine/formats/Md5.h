#pragma once

#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    // The MD5 digest of the bytes as 32 lower-case hex digits.
    static std::string HexDigest(std::string_view bytes);
};

} // namespace engine
