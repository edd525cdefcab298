#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

class Lightning;

namespace engine {
class Collider2D;
}

// Chain lightning: a bolt from a source to a target, then, a bolt at a time, on to random targets
// nearby that were not struck yet.
class LightningManager : public engine::Component {
public:
    void SetDamage(float damage) { lightningDamage = damage; }
    void ChainLightning(engine::Transform* source, engine::Transform* target, int strikeTimes,
                        bool hitBullet);
    Lightning* GetLightning();
    void ReturnLightning(Lightning* bolt);

    float strikeDelay = 0.28f;
    float chainRange = 3;
    float lightningDamage = 0;
    std::string lightningName = "Lightning";
    int enemyMask = 0, bulletMask = 0;
    std::vector<engine::Ref<engine::Transform>> hitEnemies;
    std::vector<engine::Ref<Lightning>> lightnings;

private:
    engine::Routine Chain(engine::Ref<engine::Transform> source, engine::Ref<engine::Transform> target,
                          int strikeTimes, bool hitBullet);
    engine::Routine ParkWhenDone(engine::Ref<Lightning> bolt);
    // The first shuffled candidate near `from` that was not struck yet and lies inside the field.
    engine::Transform* NextTarget(engine::Vector3 from, bool hitBullet);
    std::vector<engine::Collider2D*> candidates_;
    std::vector<engine::Collider2D*> bulletCandidates_;
};
