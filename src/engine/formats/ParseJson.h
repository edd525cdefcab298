#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace engine {

// No file of the game nests anywhere near this deep. Every reader of a file refuses deeper nesting,
// because code that walks or writes a tree (dump, comparisons) recurses once per level, and a file
// nested a hundred thousand levels deep would overflow the stack.
inline constexpr int kMaxJsonDepth = 64;

// Json::parse (Json is nlohmann::json or ordered_json) with the nesting limit: deeper nesting is a
// parse_error like any other damage, raised as soon as the parser gets there.
template <typename Json> Json ParseJson(std::string_view text) {
    auto limit = [](int depth, typename Json::parse_event_t event, Json&) {
        // depth counts the containers around the one that starts here.
        if (depth >= kMaxJsonDepth &&
            (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
            throw Json::parse_error::create(
                101, 0, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels", nullptr);
        return true;
    };
    return Json::parse(text, limit);
}

} // namespace engine
