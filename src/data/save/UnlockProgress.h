#pragma once

#include <string>

// The home features that open at a campaign level. The save records which unlocks were shown by the
// member's exact name, so the names are part of the save format.
enum class UNLOCK_PROGRESS {
    UNLOCK_CAMPAIGN_MAP = 0,
    UNLOCK_UPGRADESHIP = 1,
    UNLOCK_EVOLVESHIP = 2,
    UNLOCK_GACHA = 3,
    UNLOCK_QUEST = 4,
    UNLOCK_SHOP = 5,
    UNLOCK_SPITFIRE = 6,
    UNLOCK_ENDLESS = 7,
    UNLOCK_PILOT_TRAINING = 8,
    UNLOCK_REDTAIL = 9,
    HAS_NEW_SHIP = 10,
};

inline constexpr int kUnlockProgressCount = 11;

// "UNLOCK_SHOP" for UNLOCK_SHOP; the empty text outside the enumeration.
std::string ToString(UNLOCK_PROGRESS feature);
