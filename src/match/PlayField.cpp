/*
 * Keeps flying shots inside a bounded physics world: Bound sets the world's limits and registers
 * Park, which the engine then calls for colliders that leave them.
 */
#include "match/PlayField.h"

#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/EnemyBullet.h"
#include "ships/weapons/Flare.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace {
// Fields of margin beyond the field's edge on each side.
constexpr float kMarginFields = 2;
} // namespace

void PlayField::Bound() {
    // Two whole fields are four half-widths, and the field adds its own: with MaxX at 3, x runs
    // from -15 to 15.
    const float halfWidth = (1 + 2 * kMarginFields) * Static::MaxX();
    const float halfHeight = (1 + 2 * kMarginFields) * Static::MaxY();
    engine::Physics2D::setWorldBounds({-halfWidth, -halfHeight, 2 * halfWidth, 2 * halfHeight});
    engine::Physics2D::setOutOfWorldHandler(Park);
}

void PlayField::Unbound() {
    engine::Physics2D::setWorldBounds({});
    engine::Physics2D::setOutOfWorldHandler(nullptr);
}

// Looks up through the parents because the collider may sit on a child object; whatever is neither
// bullet nor flare stays in play.
void PlayField::Park(engine::Collider2D* collider) {
    if (auto* bullet = collider->GetComponentInParent<Bullet>())
        EnemyBullet::Leave(*bullet);
    else if (auto* flare = collider->GetComponentInParent<Flare>())
        Pooling::Instance()->ReturnFlare(flare, 0);
}
