#include "bosses/Roach/RoachRocket.h"

#include "core/Pooling.h"
#include "ships/Seeking.h"

#include "engine/object/GameObject.h"

void RoachRocket::OnBecameInvisible() {
    if (!gameObject()->activeInHierarchy())
        return;
    if (seeking)
        seeking->stopSeeking = true;
    Pooling::Instance()->ReturnObject(gameObject()->name(), gameObject(), 0);
}
