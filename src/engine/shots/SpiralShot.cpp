/*
 * Turns from firstCenter rather than the current centre: with betweenAngle 10, index 3 fires at
 * firstCenter + 30.
 */
#include "engine/shots/SpiralShot.h"

namespace engine {

void SpiralShot::FireLine(const Line& line) {
    FireBullet(line.firstCenter + betweenAngle * static_cast<float>(line.index), NextSpeed());
}

} // namespace engine
