/*
 * Handles a homing missile's hit: it shows the explosion, then either retires the missile to the
 * pool or sends it on to another target, depending on the pierces left.
 */
#include "ships/weapons/FizardMissile.h"

#include "arena/DummyTarget.h"
#include "arena/Seeking.h"

#include "arena/MatchFace.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"

#include "engine/object/GameObject.h"
#include "engine/render/TrailRenderer.h"

void FizardMissile::HitEnemy(EnemyFace* /*enemy*/) {
    // An inactive missile ignores the hit, so one already put away neither explodes nor is
    // returned again.
    if (!gameObject()->activeInHierarchy())
        return;
    Pooling* pool = Pooling::Instance();
    const engine::Vector3 at = mytransform->position();
    pool->ReturnObject(bullletExplodeName, pool->SpawnObject(bullletExplodeName, at, true, "Effects/"),
                       kExplosionTime);
    if (InGameSound* sound = InGameSound::Instance())
        sound->FizardMissileHit();
    // Tested before the count drops: with 2 pierces the first and second hits go on (2 to 1 to 0)
    // and the third ends the flight.
    if (pierceCount <= 0) {
        nonTarget = true;
        if (trail)
            trail->setEnabled(false);
        if (seeking)
            seeking->Cancel();
        pool->ReturnObject(gameObject()->name(), gameObject(), 0);
        return;
    }
    // Goes on: the nearest is the one just hit, so the second nearest.
    engine::Transform* next = nullptr;
    if (MatchFace* match = MatchFace::Current()) {
        const auto& nearest = match->EnemysNearestToObject(mytransform);
        // With a single enemy in the list there is no second nearest, so that one is targeted
        // again.
        if (!nearest.empty())
            next = nearest[nearest.size() >= 2 ? 1 : 0];
    }
    if (!next)
        if (DummyTarget* dummy = DummyTarget::Instance())
            next = dummy->myTransform();
    // With no enemy and no dummy the target is left unchanged, yet the pierce is still spent.
    if (seeking && next)
        seeking->ChangeTarget(next);
    --pierceCount;
}
