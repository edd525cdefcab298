/*
 * Returns a rocket that has left the screen to its pool, seeking stopped first; an inactive one is
 * left alone.
 */
#include "bosses/Roach/RoachRocket.h"

#include "arena/Seeking.h"
#include "core/Pooling.h"

#include "engine/object/GameObject.h"

void RoachRocket::OnBecameInvisible() {
    if (!gameObject()->activeInHierarchy())
        return;
    if (seeking)
        seeking->stopSeeking = true;
    Pooling::Instance()->ReturnObject(gameObject()->name(), gameObject(), 0);
}
