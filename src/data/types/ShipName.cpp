/*
 * Names a ship by its position in a table that must follow the enumeration's order; 8 or -1 comes
 * back as digits.
 */
#include "data/types/ShipName.h"

#include <array>
#include <string_view>

std::string ToString(SHIP_NAME ship) {
    static constexpr std::array<std::string_view, kShipNameCount> names = {
        "VALIANT", "SPITFIRE", "REDTAIL", "FIZARD", "PROXIMO", "TEMPEST", "CORVUS", "CRYO"};
    int index = static_cast<int>(ship);
    if (index < 0 || index >= kShipNameCount)
        return std::to_string(index);
    return std::string(names[index]);
}
