/*
 * Fires a single bullet per line, straight along that line's centre.
 */
#include "engine/shots/LinearShot.h"

namespace engine {

void LinearShot::FireLine(const Line& line) {
    FireBullet(line.center, NextSpeed());
}

} // namespace engine
