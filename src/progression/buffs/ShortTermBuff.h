#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"

// A holder of short-term boosts. Nothing sets its flags, so the boosts answer 1, 1 and false.
class ShortTermBuff : public engine::Component {
public:
    static ShortTermBuff* Instance();

    bool isDamageBoosting = false;
    float boostDamage = 1.3f;
    float boostDamageTime = 3600;
    bool isShieldBoosting = false;
    float boostShieldTime = 3600;
    bool isGoldBoosting = false;
    float goldBoostAmount = 3;
    float boostGoldTime = 3600;

    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    float BoostDamage() const { return isDamageBoosting ? boostDamage : 1; }
    float GoldBoosting() const { return isGoldBoosting ? goldBoostAmount : 1; }
    // True once per shield boost: answering clears it.
    bool ShieldBoosting();
    void ActiveDamageBoost();
    void ActiveShieldBoost() {}
    void ActiveGoldBoost() {}
    engine::Routine DamageBoostCountDown();
    engine::Routine ShieldBoostCountDown();
    engine::Routine GoldBoostCountDown();
};
