#pragma once

// The supply-box kinds, one per page of the loot-box screen (the page index is the number).
enum class BOX_TYPE {
    CLASSIC_BOX = 0,
    VALIANT_BOX = 1,
    SPITFIRE_BOX = 2,
    REDTAIL_BOX = 3,
    FIZARD_BOX = 4,
    PROXIMO_BOX = 5,
    TEMPEST_BOX = 6,
    CORVUS_BOX = 7,
    CRYO_BOX = 8,
};

inline constexpr int kBoxTypeCount = 9;
