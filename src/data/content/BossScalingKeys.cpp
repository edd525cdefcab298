/*
 * Keeps one program-wide list of boss declarations, where a later one under the same name takes
 * the earlier one's place.
 */
#include "data/content/BossScalingKeys.h"

namespace {
// Built on first use, so a Declare call made during static initialisation finds a live list.
std::vector<BossScalingKeys>& Tables() {
    static std::vector<BossScalingKeys> tables;
    return tables;
}
} // namespace

const std::vector<BossScalingKeys>& BossScalingKeys::Declared() {
    return Tables();
}

void BossScalingKeys::Declare(BossScalingKeys keys) {
    for (BossScalingKeys& known : Tables())
        if (known.bossName == keys.bossName) {
            known = std::move(keys);
            return;
        }
    Tables().push_back(std::move(keys));
}
