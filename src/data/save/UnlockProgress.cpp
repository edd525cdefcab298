/*
 * Turns a feature into its saved name by a bounds-checked table lookup.
 */
#include "data/save/UnlockProgress.h"

#include <array>

std::string ToString(UNLOCK_PROGRESS feature) {
    // Order must follow the enumerator values: 5 gives "UNLOCK_SHOP". Fewer names than the count
    // would leave null pointers.
    static constexpr std::array<const char*, kUnlockProgressCount> names = {
        "UNLOCK_CAMPAIGN_MAP",   "UNLOCK_UPGRADESHIP", "UNLOCK_EVOLVESHIP", "UNLOCK_GACHA",
        "UNLOCK_QUEST",          "UNLOCK_SHOP",        "UNLOCK_SPITFIRE",   "UNLOCK_ENDLESS",
        "UNLOCK_PILOT_TRAINING", "UNLOCK_REDTAIL",     "HAS_NEW_SHIP"};
    int index = static_cast<int>(feature);
    return index >= 0 && index < kUnlockProgressCount ? names[index] : "";
}
