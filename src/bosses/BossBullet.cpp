#include "bosses/BossBullet.h"

#include "engine/object/GameObject.h"

void BossBullet::OnBecameInvisible() {
    StopAllRoutines();
    gameObject()->SetActive(false);
}
