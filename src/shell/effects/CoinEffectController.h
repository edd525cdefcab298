#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class Transform;
}

enum class REWARD_QUEST { GOLD = 0, CRYSTAL = 1, OTHER = 2 };

// A claimed reward flying to the counter it raises: 0.6 s after the effect shows, its icons (its
// children) leave one by one for the target, and a second later the effect is gone.
class CoinEffectController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> listSpGift;
    REWARD_QUEST rwQuest = REWARD_QUEST::GOLD;

    static constexpr float kStartDelay = 0.6f;
    static constexpr float kLifeAfterStart = 1;

    void OnEnable() override;
    void Start() override;
    void MoveToTarget();

    static const char* TargetName(REWARD_QUEST kind);
    static float FlightTime(REWARD_QUEST kind);

private:
    engine::Routine DestroyLater();
};
