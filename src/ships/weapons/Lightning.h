#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <optional>
#include <vector>

namespace engine {
class LineRenderer;
}

// One pooled bolt: a line from a source to a target with an animated texture strip. It deals its
// damage once, half-way through its strike time, if the target is still there.
class Lightning : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void StrikeOne(engine::Transform* source, engine::Transform* target);
    void StrikeOne(engine::Vector3 source, engine::Transform* target);
    void StrikeOne(engine::Transform* source, engine::Vector3 target);
    void StrikeOne(engine::Vector3 source, engine::Vector3 target);
    // A bolt that jumps on by itself (nothing in the game starts it).
    void ChainLightning(engine::Transform* source, engine::Transform* target, int strikeCount,
                        bool animateLightning);
    void SetDamage(float value) { damage = value; }
    void ResetLightning();

    engine::Transform* mytransform = nullptr;
    float damage = 0;
    float chainRange = 3;
    float strikeTime = 0.3f;
    float nextStrikeDelay = 0.1f;
    int rowCount = 4;
    engine::Ref<engine::LineRenderer> lightning;
    int enemyMask = 0;
    std::vector<engine::Ref<engine::Transform>> lightningEffects;
    float lightningOffset = 0.25f;
    int lightningTexIndex = 1;
    bool striking = false;
    bool lightningAnimated = false;
    bool strikeDone = true;
    std::vector<engine::Ref<engine::Transform>> hitEnemies;
    engine::Ref<engine::Transform> strikeSource, strikeHit;

private:
    // One end of a bolt: an object it follows, or a fixed point.
    struct End {
        engine::Ref<engine::Transform> object;
        engine::Vector3 point;
        engine::Vector3 Position() const;
    };
    void Strike(End source, End target);
    engine::Routine StrikeRoutine(End source, End target);
    engine::Routine ChainRoutine(End source, End target, int strikeCount, bool animateLightning);
    engine::Routine HitCheck(engine::Ref<engine::Transform> target);
    engine::Routine AnimateTexture(bool loop);
    void Begin(const End& source, const End& target);
    void ShowEffect(size_t index, bool show, engine::Vector3 position = {});
    static bool InField(const engine::Transform* t);
};
