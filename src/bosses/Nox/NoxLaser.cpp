/*
 * Passes the chosen meteor its order to charge and burst, while Awake switches off the beam and
 * glows, which nothing here turns on again.
 */
#include "bosses/Nox/NoxLaser.h"

#include "bosses/Nox/NoxMeteor.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"

void NoxLaser::Awake() {
    mytransform = transform();
    if (glowEffect)
        glowEffect->SetActive(false);
    if (hitEffect)
        hitEffect->SetActive(false);
    if (lineRenderer) {
        lineRenderer->setEnabled(false);
        lineRenderer->sortingOrder = 0;
    }
}

void NoxLaser::ShootLaser(float duration, NoxMeteor* noxMeteor) {
    shooting = true;
    StartRoutine(Laser(duration, noxMeteor));
}

engine::Routine NoxLaser::Laser(float /*duration*/, NoxMeteor* noxMeteor) {
    // With a null meteor the routine does nothing but wait one frame.
    engine::Ref<NoxMeteor> meteor = noxMeteor;
    if (meteor)
        meteor->ShootAndExplode();
    co_await engine::NextFrame();
}
