/*
 * Splits the bullets into fans, rounding the number of fans up: 10 bullets in ways of 4 make fans
 * of 4, 4 and 2.
 */
#include "engine/shots/NWayShot.h"

#include <algorithm>

namespace engine {

int NWayShot::LineCount() const {
    return (bulletNum + Way() - 1) / Way();
}

void NWayShot::FireLine(const Line& line) {
    int count = std::min(Way(), bulletNum - line.index * Way());
    // Half the fan's width back from the centre: 4 bullets 10 degrees apart start 15 before it.
    float first = line.center - betweenAngle * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i)
        FireBullet(first + betweenAngle * static_cast<float>(i), NextSpeed());
}

} // namespace engine
