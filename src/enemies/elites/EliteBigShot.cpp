/*
 * Runs the big shot as coroutines on state that the caller owns. Cycle waits for `busy` to clear,
 * then awaits Fire, which turns the body, awaits Charge, calls Shoot and starts the turn back; the
 * end of that last turn clears `busy`. The elite and the flag are held by reference across the
 * waits, so both must outlive the routine.
 */
#include "enemies/elites/EliteBigShot.h"

#include "enemies/elites/Elite.h"

#include "arena/Bullet.h"
#include "arena/MatchFace.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

using engine::Vector2;
using engine::Vector3;

engine::Routine EliteBigShot::Fire(Elite& elite, engine::Transform* shootPoint, engine::GameObject* charging,
                                   bool& busy) {
    busy = true;
    elite.Bob(false, false);
    engine::Transform* body = elite.myTransform();
    float targetZ = 0;
    if (MatchFace* match = MatchFace::Current(); match && match->ShipTransform()) {
        const Vector2 v = Vector2(match->ShipTransform()->position()) - Vector2(body->position());
        const float a = Vector2::Angle({0, -1}, v);
        // Angle has no sign, so AngleDir supplies the side: 45 degrees off becomes 45 or -45. It
        // is measured from world down, which makes it the body's final z rotation, not an amount
        // to add to the present one.
        targetZ = Static::AngleDir(-Vector2(body->up()), v) < 0 ? a : -a;
    }
    engine::Tweens::Rotate(body, targetZ, kTurnTime);
    co_await engine::WaitWhile([body] { return engine::Tweens::IsTweening(body); });

    co_await Charge(charging);
    Shoot(elite, shootPoint ? shootPoint : body, elite.bulletName);

    engine::Ref<Elite> self = &elite;
    // Fire returns while this turn is still running. The elite may be gone when it completes, so
    // `self` is checked before the elite or `busy` is touched.
    engine::Tweens::Rotate(body, 0, kTurnTime).OnComplete([self, &busy] {
        if (!self)
            return;
        self->Bob(true, true);
        busy = false;
    });
}

engine::Routine EliteBigShot::Charge(engine::GameObject* charging) {
    if (charging) {
        charging->SetActive(true);
        if (auto* particles = charging->GetComponent<engine::ParticleSystem>())
            particles->Play();
    }
    if (InGameSound* sound = InGameSound::Instance())
        sound->EliteCharge();
    co_await engine::WaitForSeconds(kChargeTime);
    if (InGameSound* sound = InGameSound::Instance()) {
        sound->EliteStopCharge();
        sound->EliteShoot();
    }
    if (charging)
        charging->SetActive(false);
}

void EliteBigShot::Shoot(Elite& elite, engine::Transform* muzzle, const std::string& bulletName) {
    MatchFace* match = MatchFace::Current();
    engine::GameObject* shot = match ? Pooling::Instance()->SpawnObject(bulletName, "Bullets/") : nullptr;
    Bullet* bullet = shot ? shot->GetComponent<Bullet>() : nullptr;
    if (!bullet)
        return;
    const Vector2 d = -Vector2(muzzle->up());
    bullet->Setup(d, elite.bulletSpeed * kSpeedFactor, kDamage);
    engine::Transform* t = bullet->transform();
    t->setPosition(muzzle->position());
    Static::LookAtDirection2D(t, muzzle->position() + Vector3{d.x, d.y, 0});
    t->setRotationZ(t->rotationZ() - 90);
    match->AddEnemyBullet(bullet);
}

engine::Routine EliteBigShot::Cycle(Elite& elite, engine::Transform* shootPoint, engine::GameObject* charging,
                                    bool& busy) {
    while (elite.gameObject()->activeInHierarchy()) {
        // A draw of -30 gives 3.5 s, 20 gives 20 / 100 * 5 + 5 = 6 s, and the top of the range
        // about 6.5 s. The pause begins when Fire returns, so it overlaps the turn back.
        const float coolDown = static_cast<float>(engine::Random::Range(-30, 30)) / 100 * 5 + 5;
        co_await engine::WaitWhile([&busy] { return busy; });
        co_await Fire(elite, shootPoint, charging, busy);
        co_await engine::WaitForSeconds(coolDown);
    }
}
