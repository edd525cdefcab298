#pragma once

#include "bosses/BossBullet.h"

#include "engine/object/Ref.h"

// A bullet of the Magbolt's stones, moved by the shot that fired it. It lives until it is 2.5 units
// beyond the screen's edge, then goes back to the bullet store.
class MagboltBullet : public BossBullet {
public:
    engine::Ref<engine::Transform> sprite;
    float maxX = 0, maxY = 0, minX = 0, minY = 0;

    static constexpr float kMargin = 2.5f;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnBecameInvisible() override {}
};
