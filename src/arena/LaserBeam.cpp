/*
 * Supplies the geometry and effects that the shared beam routine asks for: a line from the
 * object's position along its up direction. The routine takes both ends anew on each pass, hands a
 * ray hit to LaserHitObject, which pulls the end back to the touched point, and then passes the
 * result to FollowBeam, so the flash sits where the drawn line stops.
 */
#include "arena/LaserBeam.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

void LaserBeam::Awake() {
    LaserBeamBase::Awake();
    ShowEffects(false);
    if (!leftEdge)
        leftEdge = MakeEdge("LeftEdge", -laserWidth);
    if (!rightEdge)
        rightEdge = MakeEdge("RightEdge", laserWidth);
}

engine::Ref<engine::Transform> LaserBeam::MakeEdge(const char* name, float x) {
    // An edge assigned beforehand never gets here, and an existing child of that name is reused
    // rather than doubled.
    engine::Transform* edge = mytransform->Find(name);
    if (!edge)
        edge = engine::GameObject::Create(name, mytransform)->transform();
    edge->setLocalPosition({x, 0, 0});
    edge->setLocalRotationZ(0);
    return edge;
}

engine::Vector2 LaserBeam::BeamStart() const {
    return mytransform->position();
}

engine::Vector2 LaserBeam::BeamEnd() const {
    return BeamStart() + engine::Vector2(mytransform->up()) * laserLength;
}

void LaserBeam::ShowEffects(bool show) {
    for (engine::Transform* effect : {glowEffect.get(), hitEffect.get()})
        if (effect)
            effect->gameObject()->SetActive(show);
}

void LaserBeam::FollowBeam(engine::Vector2 start, engine::Vector2 end) {
    if (glowEffect)
        glowEffect->setPosition({start.x, start.y, 0});
    if (hitEffect)
        hitEffect->setPosition({end.x, end.y, 0});
}

void LaserBeam::LaserHitObject(const engine::RaycastHit2D& hit, engine::Vector2 startPoint,
                               engine::Vector2& endPoint) {
    // The distance is laid along the up direction: a hit 4 units away ends the beam 4 units up its
    // own axis.
    const float s = engine::Vector2::Distance(hit.point, mytransform->position());
    endPoint = startPoint + engine::Vector2(mytransform->up()) * s;
    HurtWhatItTouches(hit.collider->gameObject());
}
