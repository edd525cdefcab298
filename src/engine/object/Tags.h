#pragma once

#include <string>
#include <string_view>

namespace engine {

// Tag names interned as small numbers, so that objects compare tags as integers. Names stay the public
// face (GameObject::CompareTag("Bullet")); an id is made the first time an object is given the name.
class Tags {
public:
    static constexpr int kUnknown = -1;
    static constexpr int kUntagged = 0; // "Untagged", every object's tag until it is given one

    // The id of the name, made now when the name is new.
    static int Intern(std::string_view name);
    // The id of the name, or kUnknown when no object was ever given it.
    static int Find(std::string_view name);
    static const std::string& Name(int id);
};

} // namespace engine
