#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// No file of the game nests anywhere near this deep. Every reader of a file refuses deeper nesting,
// because code that walks or writes a tree (dump, comparisons) recurses once per level, and a file
// nested a hundred thousand levels deep would overflow the stack.
inline constexpr int kMaxJsonDepth = 64;

// Json::parse (Json is nlohmann::json or ordered_json) with the nesting limit: deeper nesting is a
// parse_error like any other damage, raised before anything deep is built. With uniqueKeys a name
// given twice in one object is a parse_error too: the shipped assets are edited by hand, and there
// the second entry would silently replace the first.
// Whether text opens more than limit arrays or objects inside one another, counted without building
// anything (text in strings does not count). Not a validation: the parser still reads the text.
inline bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

template <typename Json> Json ParseJson(std::string_view text, bool uniqueKeys = false) {
    // Without the key check the limit is found by a scan ahead, and the parser runs without a
    // callback: the parser that takes one looks through the whole enclosing list after every object
    // it closes, which made a list of a hundred thousand records take seconds.
    if (!uniqueKeys) {
        if (NestsDeeperThan(text, kMaxJsonDepth))
            throw Json::parse_error::create(
                101, 0, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels", nullptr);
        return Json::parse(text);
    }
    std::vector<std::set<std::string>> open;
    auto check = [&](int depth, typename Json::parse_event_t event, Json& parsed) {
        using Event = typename Json::parse_event_t;
        // depth counts the containers around the one that starts here.
        if (depth >= kMaxJsonDepth && (event == Event::object_start || event == Event::array_start))
            throw Json::parse_error::create(
                101, 0, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels", nullptr);
        if (event == Event::object_start)
            open.emplace_back();
        else if (event == Event::object_end)
            open.pop_back();
        else if (event == Event::key && !open.back().insert(parsed.template get<std::string>()).second)
            throw Json::parse_error::create(
                101, 0, "\"" + parsed.template get<std::string>() + "\" is named twice in one object",
                nullptr);
        return true;
    };
    return Json::parse(text, check);
}

} // namespace engine
