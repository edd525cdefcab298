#pragma once

#include "enemies/Curve.h"
#include "enemies/elites/Elite.h"

#include <vector>

namespace engine {
class LineRenderer;
}

// An elite that sweeps across the screen on three ever lower lines, each announced by a warning
// line, and between sweeps fires a triple bat: two bullets curving out to the side walls and one
// straight down.
class Vampire : public Elite {
public:
    engine::Ref<engine::LineRenderer> aoeWarning;
    bool isAttackTripleBat = false;
    bool isAttackSwarn = false;

    void Start() override;
    void MakeShotsAhead() const override;
    void OnEnable() override;
    void StartSelfBehavior() override;
    void TakeDamage(float damage) override;
    void Die(bool killed) override;

    engine::Routine SwarnAttack(float coolDown);
    engine::Routine ShowWarning(engine::Vector3 startPoint, engine::Vector3 endPoint);
    engine::Routine TripleBat(float coolDown);

    static constexpr float kSweepCoolDown = 15;
    static constexpr float kBatCoolDown = 10;
    static constexpr float kSweepRadius = 3;
    static constexpr float kCrossTime = 1;
    static constexpr float kBatTime = 2;
    static constexpr int kBatPathResolution = 10; // samples of each segment of a bat's curve
    static constexpr float kWarningWidth = 0.15f;
    static constexpr float kWarningFade = 0.3f;
    static constexpr const char* kBatName = "BossBullet/EnemyBullet";

private:
    // Room for a bat's whole one-second curve, so that a bat's flight allocates nothing.
    std::vector<engine::Vector3> batPath = Curve::ListFor(1);
};
