/*
 * Counts down, then bursts the egg where it is: an explosion effect, a ring of fragments from the
 * bullet store, and last the egg itself handed back. The countdown is a routine on the egg, so it
 * lasts only as long as the egg's routines do.
 */
#include "bosses/minibosses/Coral/EggBullet.h"

#include "arena/MatchFace.h"
#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/object/Transform.h"

namespace {
constexpr float kExplodeParkDelay = 1;
constexpr float kFragmentDamage = 10;
} // namespace

void EggBullet::SetUpBulletEgg(float timeBoom, float speedBullet) {
    StartRoutine(StartCownDownBoomEgg(timeBoom, speedBullet));
}

engine::Routine EggBullet::StartCownDownBoomEgg(float time, float speedBullet) {
    co_await engine::WaitForSeconds(time);
    Pooling* pool = Pooling::Instance();
    const engine::Vector3 at = transform()->position();
    // Spawns the effect and at once books its return, one second later.
    pool->ReturnBulletExplode(pool->SpawnBulletExplode(bullletExplodeName, at), kExplodeParkDelay);
    const engine::Vector3 up = transform()->up();
    const engine::Vector3 out = at.normalized();
    const engine::Vector2 base = engine::Vector2{up.x - out.x, up.y - out.y}.normalized();
    // Steps of 45 degrees take eight fragments from 0 to 315, closing the ring without doubling
    // the first.
    for (int k = 0; k < kFragments; ++k) {
        Bullet* fragment = pool->SpawnBullet<Bullet>("BossBullet/" + bulletEgg);
        fragment->transform()->setPosition(at);
        fragment->Setup(Static::VectorByRotateAngle(45.0f * static_cast<float>(k), base), speedBullet,
                        kFragmentDamage);
    }
    // Comes last because the egg may be reused once handed back. A running match removes it
    // itself; otherwise it goes straight to the store with no delay.
    if (MatchFace* match = MatchFace::Current())
        match->RemoveBullet(this);
    else
        pool->ReturnBullet(this, 0);
}
