/*
 * Start lays four trigger bands around a field centred on the origin, and both trigger callbacks
 * feed Catch, which ends player bullets through their own HitEnemy.
 */
#include "arena/DummyTarget.h"

#include "arena/Bullet.h"

#include "core/Static.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

void DummyTarget::Awake() {
    instance = this;
}

void DummyTarget::Start() {
    // Set by hand, because the target stands above the field and hits on a body not yet seen are
    // ignored.
    inScreen = true;
    FitToField();
}

void DummyTarget::OnDestroy() {
    if (instance.get() == this)
        instance = nullptr;
}

void DummyTarget::FitToField() {
    const float maxX = Static::MaxX(), maxY = Static::MaxY();
    // The target itself stands above the field: that is where homing weapons go without a target.
    const float top = maxY + margin + thickness / 2;
    transform()->setPosition({0, top, 0});
    const float width = 2 * (maxX + margin + thickness);
    const float height = 2 * (maxY + margin + thickness);
    const float side = maxX + margin + thickness / 2;
    struct Band {
        engine::Vector2 offset, size;
    };
    // Offsets are relative to the target, hence the -top terms. With maxY 5, margin 0.5 and
    // thickness 2, top is 6.5, so the bottom band is centred at -6.5 and its inner edge lies at
    // -5.5.
    const Band bands[] = {
        {{0, 0}, {width, thickness}},
        {{0, -2 * top}, {width, thickness}},
        {{-side, -top}, {thickness, height}},
        {{side, -top}, {thickness, height}},
    };
    std::vector<engine::BoxCollider2D*> colliders = gameObject()->GetComponents<engine::BoxCollider2D>();
    for (size_t i = 0; i < colliders.size() && i < std::size(bands); ++i) {
        colliders[i]->setOffset(bands[i].offset);
        colliders[i]->setSize(bands[i].size);
    }
}

void DummyTarget::Catch(engine::Collider2D* other) {
    if (!other->CompareTag("Bullet"))
        return;
    // Enter and stay can both report one bullet, so one already back in the pool is skipped.
    if (auto* bullet = other->GetComponent<Bullet>(); bullet && !bullet->inPool)
        bullet->HitEnemy(nullptr);
}

void DummyTarget::OnTriggerEnter2D(engine::Collider2D* other) {
    Catch(other);
}

void DummyTarget::OnTriggerStay2D(engine::Collider2D* other) {
    Catch(other);
}
