/*
 * Keeps one table, shared by the whole program, in which a tag's id is its name's position in a
 * list. Names are only ever appended, so ids and returned references stay valid as the table
 * grows.
 */
#include "engine/object/Tags.h"

#include "engine/io/StringHash.h"

#include <deque>
#include <functional>
#include <unordered_map>

namespace engine {

namespace {
struct TagTable {
    std::deque<std::string> names{"Untagged"}; // a deque: tag() hands out references that must hold
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids{{"Untagged", Tags::kUntagged}};
};

TagTable& TheTagTable() {
    static TagTable table;
    return table;
}
} // namespace

int Tags::Intern(std::string_view name) {
    auto& t = TheTagTable();
    if (auto it = t.ids.find(name); it != t.ids.end())
        return it->second;
    // With only "Untagged" present, the first new name gets id 1.
    int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id);
    return id;
}

int Tags::Find(std::string_view name) {
    auto& t = TheTagTable();
    auto it = t.ids.find(name);
    return it == t.ids.end() ? kUnknown : it->second;
}

const std::string& Tags::Name(int id) {
    auto& t = TheTagTable();
    // An id out of range, kUnknown included, reads as "Untagged".
    return id >= 0 && static_cast<size_t>(id) < t.names.size() ? t.names[static_cast<size_t>(id)]
                                                               : t.names[kUntagged];
}

} // namespace engine
