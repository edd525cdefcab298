/*
 * Turns the bullet off the centre by a fresh random angle; a range of 60 gives -30 to 30.
 */
#include "engine/shots/RandomSpreadShot.h"

#include "engine/loop/Random.h"

namespace engine {

void RandomSpreadShot::FireLine(const Line& line) {
    float half = randomRange / 2;
    FireBullet(line.center + Random::Range(-half, half), NextSpeed());
}

} // namespace engine
