#pragma once

#include "engine/object/Component.h"

// The claim effect of a quest reward: it rises, fades and removes itself.
class QuestClaimEffect : public engine::Component {
public:
    static constexpr float kSeconds = 0.8f;
    static constexpr float kRise = 120;

    void Start() override;
};
