#pragma once

#include <string>

// The ship identities. Save documents store the number; the user-data map's ship keys use the name.
enum class SHIP_NAME {
    VALIANT = 0,
    SPITFIRE = 1,
    REDTAIL = 2,
    FIZARD = 3,
    PROXIMO = 4,
    TEMPEST = 5,
    CORVUS = 6,
    CRYO = 7
};

// The ships of the hangar. The rig also flies a ninth type, which no player owns.
inline constexpr int kShipNameCount = 8;

// "VALIANT" for VALIANT; a number outside the enumeration is written in decimal.
std::string ToString(SHIP_NAME ship);
