#pragma once

#include "arena/EnemyFace.h"

#include "engine/object/Ref.h"

// The scene's stand-by target: homing weapons fall back on it, and it catches every player shot that
// misses. It sits above the field; its colliders lie just outside the four edges of the field, so a
// shot that leaves sideways or down is caught too. It never takes damage.
class DummyTarget : public EnemyFace {
public:
    static DummyTarget* Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void TakeDamage(float /*damage*/) override {}

    // How far outside the field the catching bands start, and how thick they are.
    float margin = 0.5f;
    float thickness = 2;

private:
    void Catch(engine::Collider2D* other);
    // Places the four bands (top, bottom, left, right) around the field as the camera sees it.
    void FitToField();

    static inline engine::Ref<DummyTarget> instance;
};
