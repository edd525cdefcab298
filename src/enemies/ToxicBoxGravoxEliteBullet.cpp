/*
 * Spins the thrown box at a random slow rate drawn each time it is enabled, and offers a flight
 * routine that ends by setting the zone off and returning the box to its pool.
 */
#include "enemies/ToxicBoxGravoxEliteBullet.h"

#include "enemies/ToxicZone.h"

#include "core/InGameSound.h"
#include "core/Pooling.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

void ToxicBoxGravoxEliteBullet::Awake() {
    myTransform = transform();
}

void ToxicBoxGravoxEliteBullet::OnEnable() {
    rotationSpeed = static_cast<float>(engine::Random::Range(4, 9));
}

void ToxicBoxGravoxEliteBullet::Update() {
    myTransform->setRotationZ(myTransform->rotationZ() + rotationSpeed * engine::Time::deltaTime());
}

// Takes the curve by value, so the points live as long as the routine. isDone stays false during
// the flight, and a null zone is skipped.
engine::Routine ToxicBoxGravoxEliteBullet::Shoot(std::vector<engine::Vector3> curve, ToxicZone* toxicZone) {
    isDone = false;
    for (const engine::Vector3& point : curve) {
        myTransform->setPosition(point);
        co_await engine::NextFrame{};
    }
    if (toxicZone)
        toxicZone->StartFloating({0, -1}, 2, true, 0, 0);
    if (InGameSound* sound = InGameSound::Instance())
        sound->BossPoison();
    isDone = true;
    Pooling::Instance()->ReturnObject("GravoxEliteBullet", gameObject(), 0);
}
