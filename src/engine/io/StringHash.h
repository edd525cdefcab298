#pragma once

#include <functional>
#include <string_view>

namespace engine {

// A hash that lets a map keyed by std::string be searched with a string_view or a literal, so that a
// lookup copies no key (use it with std::equal_to<>).
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

} // namespace engine
