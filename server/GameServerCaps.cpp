/*
 * Looks up size caps by member name for the walk that Fits makes over a decoded record. The two
 * lookups treat an unknown name in opposite ways: a string without a cap makes the record unfit,
 * while a list without one may be as long as the body allows.
 */
#include "GameServerCaps.h"

#include <array>
#include <utility>

namespace {
// A new string member needs a row here. Strings in a list are looked up under the list's name, so
// one fId entry of 129 bytes refuses the whole record.
constexpr std::array<std::pair<std::string_view, size_t>, 13> kStringCaps{{
    {"id", GameServerCaps::kMaxIdBytes},
    {"userId", GameServerCaps::kMaxIdBytes},
    {"oldId", GameServerCaps::kMaxIdBytes},
    {"newId", GameServerCaps::kMaxIdBytes},
    {"fId", GameServerCaps::kMaxIdBytes},
    {"code", GameServerCaps::kMaxIdBytes},
    {"name", GameServerCaps::kMaxNameBytes},
    {"title", GameServerCaps::kMaxNameBytes},
    {"country", GameServerCaps::kMaxCountryBytes},
    {"avatar", GameServerCaps::kMaxAvatarBytes},
    {"content", GameServerCaps::kMaxGiftContentBytes},
    {"description", GameServerCaps::kMaxGiftContentBytes},
    // The backup document: bounded by the body alone.
    {"data", GameServerCaps::kMaxBodyBytes},
}};
} // namespace

std::optional<size_t> GameServerCaps::StringCap(std::string_view member) {
    for (const auto& [name, cap] : kStringCaps)
        if (name == member)
            return cap;
    return std::nullopt;
}

std::optional<size_t> GameServerCaps::ListCap(std::string_view member) {
    if (member == "ships" || member == "list_ship_evolve" || member == "list_ship_level")
        return kMaxProfileList;
    return std::nullopt;
}
