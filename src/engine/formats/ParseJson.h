#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace engine {

// No file of the game nests anywhere near this deep. Every reader of a file refuses deeper nesting,
// because code that walks or writes a tree (dump, comparisons) recurses once per level, and a file
// nested a hundred thousand levels deep would overflow the stack.
inline constexpr int kMaxJsonDepth = 64;

// Json::parse (Json is nlohmann::json or ordered_json) with the nesting limit: deeper nesting is a
// parse_error like any other damage, raised before anything deep is built. With uniqueKeys a name
// given twice in one object is a parse_error too: the shipped assets are edited by hand, and there
// the second entry would silently replace the first. Built once for both kinds of tree, in the source
// file: the parser is a large template that no caller needs to compile again.
template <typename Json> Json ParseJson(std::string_view text, bool uniqueKeys = false);

} // namespace engine
