/*
 * Spreads one volley evenly round the circle: 8 bullets give a step of 45 degrees, the last at
 * center + 315.
 */
#include "engine/shots/CircleShot.h"

namespace engine {

void CircleShot::FireLine(const Line& line) {
    float step = 360.f / static_cast<float>(bulletNum);
    for (int i = 0; i < bulletNum; ++i)
        FireBullet(line.center + step * static_cast<float>(i), NextSpeed());
}

} // namespace engine
