#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one form of the .NET binary serialization stream that the save files use: a stream whose root
// object is a single string. Writing gives exactly that stream; reading accepts exactly that stream and
// refuses everything else (another root, a cut or padded stream), so a foreign or damaged file can
// never be mistaken for a document.
class Nrbf {
public:
    static std::string WriteString(std::string_view text);
    static std::optional<std::string> ReadString(std::string_view stream);
};

} // namespace engine
